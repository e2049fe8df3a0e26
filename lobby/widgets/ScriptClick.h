#pragma once
// How the lobby's list items and widgets turn button clicks into calls of script functions.
//
// CallOnClick: a listener that reads its owner's handle field when the click happens (so a script
// may set or replace the handle before or after the listener is added) and calls it, when alive,
// with what the item hands over: the clicked button's object, the button component, the owner's own
// object, or nothing. A listener outlives neither its owner nor its button: once either is gone it
// does nothing.
//
// ClickSlot: one listener kept per button for a handle captured when it is set; setting it again
// replaces the listener, so re-filling an item never makes one click call several handles.
// Main thread only.
#include <cstdint>

#include "framework/behaviour/ScriptCallback.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

enum class ClickArgument : std::uint8_t {
  ButtonObject,     // the clicked button's scene object
  ButtonComponent,  // the clicked button component itself
  OwnerObject,      // the item's own scene object
  None,             // no argument
};

namespace detail {
// Calls `func` (when alive) with the argument the kind names.
inline void CallWith(const ::lua::LuaFunction& func, ClickArgument kind, ui::Button* button, engine::Component* owner) {
  switch (kind) {
    case ClickArgument::ButtonObject:
      Corvane::CallScriptCallbackIfAlive(func, button->GetGameObject());
      break;
    case ClickArgument::ButtonComponent:
      Corvane::CallScriptCallbackIfAlive(func, button);
      break;
    case ClickArgument::OwnerObject:
      Corvane::CallScriptCallbackIfAlive(func, owner->GetGameObject());
      break;
    case ClickArgument::None:
      Corvane::CallScriptCallbackIfAlive(func);
      break;
  }
}
}  // namespace detail

// Nothing without a button. Returns the listener's id (0 when none was added).
template <class Owner>
std::uint64_t CallOnClick(ui::Button* button, Owner* owner, ::lua::LuaFunction Owner::*func, ClickArgument argument) {
  if (button == nullptr) return 0;
  const engine::Ref<Owner> self(owner);
  const engine::Ref<ui::Button> clicked(button);
  return button->onClick.AddListener([self, clicked, func, argument] {
    if (!self || !clicked) return;
    // A copy: the script may replace the handle while it runs.
    const ::lua::LuaFunction handle = (*self).*func;
    detail::CallWith(handle, argument, clicked.Get(), self.Get());
  });
}

// A slot's calls hand over ButtonObject, ButtonComponent or None.
class ClickSlot {
 public:
  ClickSlot() = default;
  ClickSlot(const ClickSlot&) = delete;
  ClickSlot& operator=(const ClickSlot&) = delete;
  ~ClickSlot() { Clear(); }

  // Replaces this slot's listener (on whichever button it was given) by one on `button` that calls
  // `func` on a click. Without a button or an alive handle nothing changes.
  void Set(ui::Button* button, const ::lua::LuaFunction& func, ClickArgument argument) {
    if (button == nullptr || !func.IsAlive()) return;
    Clear();
    button_ = button;
    const engine::Ref<ui::Button> clicked(button);
    id_ = button->onClick.AddListener([clicked, func, argument] {
      if (clicked) detail::CallWith(func, argument, clicked.Get(), clicked.Get());
    });
  }
  void Clear() {
    if (ui::Button* button = button_.Get(); button != nullptr && id_ != 0) button->onClick.RemoveListener(id_);
    button_ = nullptr;
    id_ = 0;
  }
  [[nodiscard]] bool IsSet() const noexcept { return id_ != 0 && button_; }

 private:
  engine::Ref<ui::Button> button_;
  std::uint64_t id_ = 0;
};

}  // namespace Lobby

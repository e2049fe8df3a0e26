#pragma once
// Binds a scene object (a panel's root in practice) to the script module named like the object: calls
// the module's "Awake" with the object when the component is created and "Start" at its first frame,
// and keeps the script functions bound to the panel's controls by control name until destroyed.
// Main thread only.
//
// Kept handles are released by RemoveClick, ClearClick and destruction; the listeners stay on the
// controls, so a later event calls a released handle, which is logged as
// "LuaFunction has been disposed" and does nothing else.
#include <map>
#include <string>

#include "framework/facade/Base.h"
#include "platform/lua/LuaRef.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class LuaBehaviour : public View {
 public:
  // Keeps `luafunc` under go's name (replacing, not releasing, a kept one) and adds one more listener
  // to the click event of go's UIButtonEvent, else of its button, else none. Null `go` or a null or
  // released handle does nothing.
  void AddClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
  // Keeps `luafunc` under go's name and calls it with (go, new state) on each change of go's toggle.
  // A name already kept throws std::invalid_argument (a script error) and adds no listener.
  void AddToggleClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
  // Releases and forgets the handle kept under go's name.
  void RemoveClick(engine::GameObject* go);
  // Releases every kept handle and forgets them all.
  void ClearClick();

  [[nodiscard]] const std::map<std::string, ::lua::LuaFunction>& Callbacks() const noexcept {
    return evebts_;
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<std::string, ::lua::LuaFunction> evebts_;
};

}  // namespace Corvane

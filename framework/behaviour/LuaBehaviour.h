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
  // Each keeps `luafunc` under go's name and calls it with (go, new value) on each change of go's
  // toggle (on/off), dropdown (option index), slider (value) or input field (text). A name already
  // kept throws std::invalid_argument (a script error) and adds no listener; an object without that
  // control keeps the handle, logged, with no listener. Null `go` or a null or released handle does
  // nothing.
  void AddToggleClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
  void AddDropDownChange(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
  void AddSliderClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
  void AddFieldEvent(engine::GameObject* go, const ::lua::LuaFunction& luafunc);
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
  template <class Control>
  void AddValueChanged(engine::GameObject* go, const ::lua::LuaFunction& luafunc, const char* operation,
                       const char* controlName);

  std::map<std::string, ::lua::LuaFunction> evebts_;
};

}  // namespace Corvane

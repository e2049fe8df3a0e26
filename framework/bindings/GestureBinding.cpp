#include "framework/bindings/GestureBinding.h"

#include <string>

#include "framework/input/InputManager.h"
#include "platform/lua/Class.h"

namespace Corvane {

void BindGestureClass(::lua::LuaState& state) {
  using gesture::Gesture;
  ::lua::Class<Gesture>(state, "Gesture")
      .Property("fingerIndex", [](const Gesture& g) { return g.fingerIndex; })
      .Property("touchCount", [](const Gesture& g) { return g.touchCount; })
      .Property(
          "type",
          [](const Gesture& g) { return std::string(kGestureEventNames[static_cast<std::size_t>(g.type)]); })
      .Property("positionX", [](const Gesture& g) { return g.position.x; })
      .Property("positionY", [](const Gesture& g) { return g.position.y; })
      .Property("deltaPinch", [](const Gesture& g) { return g.deltaPinch; })
      .Property("twistAngle", [](const Gesture& g) { return g.twistAngle; })
      .Property("actionTime", [](const Gesture& g) { return g.actionTime; })
      .Property("swipeLength", [](const Gesture& g) { return g.swipeLength; })
      .Property("pickedObject", [](const Gesture& g) { return g.pickedObject.Get(); })
      .Property("pickedUIElement", [](const Gesture& g) { return g.pickedUIElement.Get(); });
}

}  // namespace Corvane

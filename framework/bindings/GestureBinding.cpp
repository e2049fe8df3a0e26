/*
 * Registers the gesture record and the recogniser component with Lua, in two functions that can be
 * called at different times. The record's fields are read through getter lambdas without setters,
 * while the recogniser's tolerances and times get a reader and a writer generated from member
 * pointers. The array kGestureEventNames feeds both the record's type text and the GestureEvent
 * constants, so a script comparison between the two holds.
 */
#include "framework/bindings/GestureBinding.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/input/InputManager.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/lua/Class.h"

namespace Corvane {

// type uses the enumerator's number as an index into kGestureEventNames, so the array must follow
// the enumeration's order and have an entry for each value. The picked objects are unwrapped with
// Get(), so a script receives the object and not the holder.
void BindGestureClass(::lua::LuaState& state) {
  using gesture::Gesture;
  ::lua::Class<Gesture>(state, "Gesture")
      .Property("fingerIndex", [](const Gesture& g) { return g.fingerIndex; })
      .Property("touchCount", [](const Gesture& g) { return g.touchCount; })
      .Property(
          "type",
          [](const Gesture& g) { return std::string(kGestureEventNames[static_cast<std::size_t>(g.type)]); })
      .Property("startPosition", [](const Gesture& g) { return g.startPosition; })
      .Property("position", [](const Gesture& g) { return g.position; })
      .Property("positionX", [](const Gesture& g) { return g.position.x; })
      .Property("positionY", [](const Gesture& g) { return g.position.y; })
      .Property("deltaPosition", [](const Gesture& g) { return g.deltaPosition; })
      .Property("swipeVector", [](const Gesture& g) { return g.swipeVector; })
      .Property("swipe", [](const Gesture& g) { return g.swipe; })
      .Property("deltaPinch", [](const Gesture& g) { return g.deltaPinch; })
      .Property("twistAngle", [](const Gesture& g) { return g.twistAngle; })
      .Property("actionTime", [](const Gesture& g) { return g.actionTime; })
      .Property("swipeLength", [](const Gesture& g) { return g.swipeLength; })
      .Property("pickedObject", [](const Gesture& g) { return g.pickedObject.Get(); })
      .Property("pickedUIElement", [](const Gesture& g) { return g.pickedUIElement.Get(); });

  std::vector<std::pair<std::string, std::string>> names;
  // The name serves as both key and value: "TouchDrag" is stored as TouchDrag = "TouchDrag", the
  // same text the type property returns.
  for (std::string_view name : kGestureEventNames) names.emplace_back(name, name);
  ::lua::RegisterConstants(state, "GestureEvent", names);
  ::lua::RegisterEnum(state, "SwipeDirection", {{"None", 0}, {"Left", 1}, {"Right", 2}, {"Up", 3}, {"Down", 4}});
}

void BindGestureRecognizerClass(::lua::LuaState& state) {
  using gesture::GestureRecognizer;
  // Makes the component known to the engine by its type name; the Lua class below is a separate
  // registration, and the two strings are kept the same.
  engine::ComponentTypes::Register<GestureRecognizer>("GestureRecognizer");
  // Turns a pointer to a float member into a getter and setter pair. Both lambdas copy the member
  // pointer, so they stay valid after the loop that creates them has ended.
  const auto setting = [](float gesture::GestureSettings::*field) {
    return std::pair([field](GestureRecognizer& r) { return r.Settings().*field; },
                     [field](GestureRecognizer& r, float v) { r.Settings().*field = v; });
  };
  ::lua::Class<GestureRecognizer> recognizer(state, "GestureRecognizer");
  recognizer.Base<engine::Behaviour>()
      .Property("enablePinch", &GestureRecognizer::PinchEnabled, &GestureRecognizer::SetPinchEnabled)
      .Property("enableTwist", &GestureRecognizer::TwistEnabled, &GestureRecognizer::SetTwistEnabled)
      .Property("enableUIMode", &GestureRecognizer::UICompatibility, &GestureRecognizer::SetUICompatibility);
  // A further float setting needs one more row here. The row for longTapTime, for example, yields
  // a property that reads and writes r.Settings().longTapTime on the recogniser the script holds.
  for (const auto& [name, field] : {std::pair{"longTapTime", &gesture::GestureSettings::longTapTime},
                                    std::pair{"doubleTapTime", &gesture::GestureSettings::doubleTapTime},
                                    std::pair{"moveTolerance", &gesture::GestureSettings::moveTolerance},
                                    std::pair{"pinchTolerance", &gesture::GestureSettings::pinchTolerance},
                                    std::pair{"twistTolerance", &gesture::GestureSettings::twistTolerance}}) {
    auto [get, set] = setting(field);
    recognizer.Property(name, get, set);
  }
}

}  // namespace Corvane

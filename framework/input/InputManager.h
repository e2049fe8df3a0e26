#pragma once
// Relays the gesture recogniser's events to script functions. Scripts register a function for an
// event name ("TouchStart", "TouchSwipe", ... the 20 names of kGestureEventNames) and a scene
// object, or for no object (a global listener, kept in a list under the manager's own object). A
// gesture calls, in registration order of the keys, every global listener and the function of the
// object picked under the finger (scene object or UI element), each with (gesture record, key).
// Registrations change at the end of the frame (removals of whole events at once). Main thread only.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/facade/Base.h"
#include "net/NotiConst.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gesture/GestureRecognizer.h"
#include "platform/lua/LuaRef.h"

namespace Corvane {

// Script event names, by gesture::GestureEvent value.
inline constexpr std::array<std::string_view, gesture::kGestureEventCount> kGestureEventNames = {
    NotiConst::TOUCH_START,           NotiConst::TOUCH_UP,              NotiConst::TOUCH_SWIPE_START,
    NotiConst::TOUCH_SWIPE,           NotiConst::TOUCH_SWIPE_END,       NotiConst::TOUCH_DOUBLE_CLICK,
    NotiConst::TOUCH_CLICK,           NotiConst::TOUCH_LONG_TAP_START,  NotiConst::TOUCH_LONG_TAP,
    NotiConst::TOUCH_LONG_TAP_END,    NotiConst::TOUCH_DRAG_START,      NotiConst::TOUCH_DRAG,
    NotiConst::TOUCH_DRAG_END,        NotiConst::TOUCH_START_2_FINGERS, NotiConst::TOUCH_CANCEL_2_FINGERS,
    NotiConst::TOUCH_PINCH_IN,        NotiConst::TOUCH_PINCH_OUT,       NotiConst::TOUCH_PINCH_END,
    NotiConst::TOUCH_TWIST,           NotiConst::TOUCH_TWIST_END};

class InputManager : public Manager {
 public:
  // The listeners of one event: per key object, one function, or for the manager's own object the
  // list of global functions. Kept in the order the keys were first registered.
  struct Listener {
    engine::Ref<engine::GameObject> key;
    std::vector<lua::LuaFunction> functions;
  };
  using ListenerTable = std::vector<Listener>;

  // Registers `inputEvent` for `eventName` on `go` (replacing an earlier one), or as a global
  // listener when `go` is null or the manager's own object; at the end of the frame.
  void AddEvent(const std::string& eventName, engine::GameObject* go, lua::LuaFunction inputEvent);
  // Unregisters `go` for `eventName` at the end of the frame, if it is registered now; the manager's
  // own object removes the global listeners. An object is required (scripts passing nil get an
  // argument error).
  void RemoveEvent(const std::string& eventName, engine::GameObject& go);
  // Forget every registration (of one event), at once.
  void ClearEvents() { inputEvents.clear(); }
  void Remove(const std::string& eventName) { inputEvents.erase(eventName); }

  [[nodiscard]] const std::map<std::string, ListenerTable, std::less<>>& Events() const noexcept { return inputEvents; }
  // The recogniser the manager listens to (on a child object "GestureRecognizer").
  [[nodiscard]] gesture::GestureRecognizer* Recognizer() const noexcept { return recognizer_.Get(); }
  // Calls the listeners of `event` as the recogniser would.
  void Relay(gesture::GestureEvent event, const gesture::Gesture& record);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine AddAtEndOfFrame(std::string eventName, engine::Ref<engine::GameObject> go, lua::LuaFunction inputEvent);
  engine::Routine RemoveAtEndOfFrame(std::string eventName, engine::Ref<engine::GameObject> go);
  void Unsubscribe();

  std::map<std::string, ListenerTable, std::less<>> inputEvents;
  engine::Ref<gesture::GestureRecognizer> recognizer_;
  std::vector<int> subscriptions_;
};

}  // namespace Corvane

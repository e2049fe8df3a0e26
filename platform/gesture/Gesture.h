#pragma once
// What the gesture recognisers report: the kind of gesture and the record handed to listeners.
// Positions are screen pixels, origin bottom-left (as engine touches); times are seconds of
// unscaled frame time.
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"

namespace gesture {

enum class GestureEvent : std::uint8_t {
  TouchStart,      // one finger touches the screen
  TouchUp,         // that finger leaves it
  SwipeStart,      // the finger starts moving over nothing picked
  Swipe,
  SwipeEnd,
  DoubleTap,       // a second tap soon after and near a first
  SimpleTap,       // a short touch that hardly moved
  LongTapStart,    // a touch held still past the long-tap time
  LongTap,         // every frame it stays held after that
  LongTapEnd,
  DragStart,       // the finger starts moving from a picked object or UI element
  Drag,
  DragEnd,
  Start2Fingers,   // a second finger joins
  Cancel2Fingers,  // the two-finger phase ends with no pinch or twist recognised
  PinchIn,         // the fingers close
  PinchOut,        // the fingers open
  PinchEnd,
  Twist,           // the fingers turn about each other
  TwistEnd,
};
inline constexpr int kGestureEventCount = 20;

enum class SwipeDirection : std::uint8_t { None, Left, Right, Up, Down };

struct Gesture {
  GestureEvent type = GestureEvent::TouchStart;
  int fingerIndex = 0;  // the finger (the first one in two-finger gestures)
  int touchCount = 0;
  engine::Vector2 startPosition;
  engine::Vector2 position;       // two-finger gestures: the middle of the fingers
  engine::Vector2 deltaPosition;  // since the previous frame
  float actionTime = 0.0f;        // since the gesture's first touch
  engine::Vector2 swipeVector;    // position - startPosition
  float swipeLength = 0.0f;
  SwipeDirection swipe = SwipeDirection::None;
  float deltaPinch = 0.0f;  // change of the finger distance this frame (pixels)
  float twistAngle = 0.0f;  // turn of the fingers this frame (degrees, counter-clockwise positive)
  // What lies under the gesture, from the recogniser's pickers (null: nothing, or destroyed since).
  // Drags report the object they started on.
  engine::Ref<engine::GameObject> pickedObject;
  engine::Ref<engine::GameObject> pickedUIElement;
};

}  // namespace gesture

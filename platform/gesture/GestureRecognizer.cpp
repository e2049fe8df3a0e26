/*
 * Runs a state machine once per Update: it reads the engine's touches, advances either the
 * one-finger state or the two-finger phase, and hands records to listeners through Raise. A single
 * finger goes from Idle to Pending, and from there to a tap, a swipe, a drag or a long tap. A
 * second held finger normally ends that gesture and opens the two-finger phase, which lasts until
 * one of its fingers is gone. After that waitAllUp_ blocks new gestures until no finger is held.
 */
#include "platform/gesture/GestureRecognizer.h"

#include <cmath>
#include <exception>
#include <numbers>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gesture {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// A touch can still be listed with phase Ended or Canceled, so being in the list does not mean the
// finger is down.
[[nodiscard]] bool Held(const Touch& t) noexcept { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

[[nodiscard]] float Length(Vector2 v) noexcept { return std::sqrt(v.x * v.x + v.y * v.y); }

[[nodiscard]] float AngleDegrees(Vector2 from, Vector2 to) noexcept {
  return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

// The signed difference of two angles, in -180..180.
[[nodiscard]] float Turn(float from, float to) noexcept {
  // fmod leaves a value between -360 and 360, so one correction is enough. From 179 to -179 the
  // raw difference is -358, and adding 360 gives a turn of 2 degrees.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// The larger component decides and a tie goes to the horizontal, so (5, 5) is Right.
[[nodiscard]] SwipeDirection Direction(Vector2 v) noexcept {
  if (v.x == 0.0f && v.y == 0.0f) return SwipeDirection::None;
  if (std::fabs(v.x) >= std::fabs(v.y)) return v.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
  return v.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
}

[[nodiscard]] const Touch* FindFinger(const std::vector<Touch>& touches, int finger) noexcept {
  for (const auto& t : touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

}  // namespace

int GestureRecognizer::Subscribe(GestureEvent event, Listener listener) {
  const int id = nextId_++;
  listeners_.push_back({id, event, std::move(listener)});
  return id;
}

void GestureRecognizer::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void GestureRecognizer::Raise(GestureEvent event, Gesture g) {
  g.type = event;
  // Listeners may subscribe or unsubscribe while being called.
  std::vector<Listener> called;
  // Copying also fixes who is called: a listener removed by an earlier one still gets this event,
  // and one added meanwhile waits for the next.
  for (const auto& s : listeners_)
    if (s.event == event) called.push_back(s.listener);
  for (const auto& listener : called) {
    try {
      listener(g);
    } catch (const std::exception& e) {
      spdlog::error("gesture listener failed: {}", e.what());
    }
  }
}

void GestureRecognizer::Pick(Gesture& g) const {
  g.pickedObject = objectPicker_ ? objectPicker_(g.position) : nullptr;
  g.pickedUIElement = uiPicker_ ? uiPicker_(g.position) : nullptr;
}

bool GestureRecognizer::LeftToUI(const Touch& touch) const {
  return uiCompatibility_ && uiPicker_ && uiPicker_(touch.position) != nullptr;
}

Gesture GestureRecognizer::OneFingerRecord(const Touch& touch, float now) const {
  Gesture g;
  g.fingerIndex = touch.fingerId;
  g.touchCount = 1;
  g.startPosition = start_;
  g.position = touch.position;
  g.deltaPosition = touch.deltaPosition;
  g.actionTime = now - startTime_;
  g.swipeVector = touch.position - start_;
  g.swipeLength = Length(g.swipeVector);
  g.swipe = Direction(g.swipeVector);
  // During a drag the finger may have left the object, so the remembered one is reported instead
  // of what lies under the finger now.
  if (one_ == OneFinger::Dragging) {
    g.pickedObject = dragObject_.Get();
    g.pickedUIElement = dragUI_.Get();
  } else {
    Pick(g);
  }
  return g;
}

void GestureRecognizer::Update() {
  const auto& touches = engine::Engine::Current().GetInput().Touches();
  const float now = engine::Time::UnscaledTime();
  std::vector<const Touch*> held;
  for (const auto& t : touches)
    if (Held(t)) held.push_back(&t);

  if (two_) {
    const Touch* a = FindFinger(touches, fingerA_);
    const Touch* b = FindFinger(touches, fingerB_);
    if (a && b && Held(*a) && Held(*b)) {
      UpdateTwoFingers(*a, *b, now);
    } else {
      EndTwoFingers(now);
    }
  } else if (!waitAllUp_) {
    if (held.size() >= 2 && (LeftToUI(*held[0]) || LeftToUI(*held[1]))) {
      // Two fingers, one of them on the UI: nothing starts until the UI's finger lifts.
    } else if (held.size() >= 2) {
      if (one_ != OneFinger::Idle) {
        // With tap false, a finger that was still Pending raises only TouchUp, not SimpleTap, when
        // the second one joins.
        if (const Touch* t = FindFinger(touches, finger_)) EndOneFinger(*t, false, now);
      }
      StartTwoFingers(*held[0], *held[1], now);
    } else if (one_ == OneFinger::Idle) {
      for (const auto& t : touches) {
        // Only the frame in which a touch begins counts, so a finger that came down on the UI and
        // slides off it starts no one-finger gesture.
        if (t.phase != TouchPhase::Began || LeftToUI(t)) continue;
        finger_ = t.fingerId;
        start_ = t.position;
        startTime_ = now;
        one_ = OneFinger::Pending;
        Raise(GestureEvent::TouchStart, OneFingerRecord(t, now));
        break;
      }
    } else if (const Touch* t = FindFinger(touches, finger_)) {
      if (Held(*t)) {
        UpdateOneFinger(*t, now);
      } else {
        // A cancelled touch is no tap, but a running swipe, drag or long tap still gets its end
        // event.
        EndOneFinger(*t, t->phase == TouchPhase::Ended, now);
      }
    } else {
      one_ = OneFinger::Idle;  // the touch vanished without an end
    }
  }
  // Checked last, so that when both fingers lift in one frame the wait set by EndTwoFingers is
  // cleared in the same update and the next touch can begin at once.
  if (waitAllUp_ && held.empty()) waitAllUp_ = false;
}

void GestureRecognizer::UpdateOneFinger(const Touch& touch, float now) {
  Gesture g = OneFingerRecord(touch, now);
  const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
  switch (one_) {
    case OneFinger::Pending:
      if (g.swipeLength > settings_.moveTolerance) {
        // A move from something picked drags it; from nothing it swipes.
        Gesture at;
        at.position = start_;
        Pick(at);
        dragObject_ = at.pickedObject;
        dragUI_ = at.pickedUIElement;
        one_ = (at.pickedObject || at.pickedUIElement) ? OneFinger::Dragging : OneFinger::Swiping;
        // The first record was picked under the current position; rebuilt after one_ has changed,
        // it carries the remembered object if this is a drag.
        g = OneFingerRecord(touch, now);
        Raise(one_ == OneFinger::Dragging ? GestureEvent::DragStart : GestureEvent::SwipeStart, g);
      } else if (g.actionTime >= settings_.longTapTime) {
        one_ = OneFinger::LongTapping;
        Raise(GestureEvent::LongTapStart, g);
      }
      break;
    case OneFinger::Swiping:
      if (moved) Raise(GestureEvent::Swipe, g);
      break;
    case OneFinger::Dragging:
      if (moved) Raise(GestureEvent::Drag, g);
      break;
    case OneFinger::LongTapping:
      Raise(GestureEvent::LongTap, g);
      break;
    case OneFinger::Idle:
      break;
  }
}

void GestureRecognizer::EndOneFinger(const Touch& touch, bool tap, float now) {
  // Built before the state and the drag references are cleared, because DragEnd and the final
  // TouchUp both carry the dragged object.
  const Gesture g = OneFingerRecord(touch, now);
  switch (one_) {
    case OneFinger::Pending:
      if (!tap) break;
      if (lastTapTime_ && now - *lastTapTime_ <= settings_.doubleTapTime &&
          Length(g.position - lastTapPosition_) <= settings_.moveTolerance) {
        // Forgetting the tap makes a third quick one a SimpleTap again instead of a second
        // DoubleTap.
        lastTapTime_.reset();
        Raise(GestureEvent::DoubleTap, g);
      } else {
        lastTapTime_ = now;
        lastTapPosition_ = g.position;
        Raise(GestureEvent::SimpleTap, g);
      }
      break;
    case OneFinger::Swiping: Raise(GestureEvent::SwipeEnd, g); break;
    case OneFinger::Dragging: Raise(GestureEvent::DragEnd, g); break;
    case OneFinger::LongTapping: Raise(GestureEvent::LongTapEnd, g); break;
    case OneFinger::Idle: break;
  }
  one_ = OneFinger::Idle;
  dragObject_ = nullptr;
  dragUI_ = nullptr;
  Raise(GestureEvent::TouchUp, g);
}

Gesture GestureRecognizer::TwoFingerRecord(const Touch& a, const Touch& b, float now) const {
  Gesture g;
  g.fingerIndex = a.fingerId;
  g.touchCount = 2;
  g.startPosition = twoStart_;
  g.position = (a.position + b.position) * 0.5f;
  g.deltaPosition = (a.deltaPosition + b.deltaPosition) * 0.5f;
  g.actionTime = now - startTime_;
  g.swipeVector = g.position - twoStart_;
  g.swipeLength = Length(g.swipeVector);
  g.swipe = Direction(g.swipeVector);
  Pick(g);
  return g;
}

void GestureRecognizer::StartTwoFingers(const Touch& a, const Touch& b, float now) {
  two_ = true;
  pinching_ = twisting_ = false;
  fingerA_ = a.fingerId;
  fingerB_ = b.fingerId;
  lastA_ = a;
  lastB_ = b;
  // Restarted here, so actionTime in the two-finger phase counts from the frame it began, not from
  // the first finger's touch.
  startTime_ = now;
  twoStart_ = (a.position + b.position) * 0.5f;
  startDistance_ = lastDistance_ = Length(b.position - a.position);
  startAngle_ = lastAngle_ = AngleDegrees(a.position, b.position);
  Raise(GestureEvent::Start2Fingers, TwoFingerRecord(a, b, now));
}

void GestureRecognizer::UpdateTwoFingers(const Touch& a, const Touch& b, float now) {
  lastA_ = a;
  lastB_ = b;
  const float distance = Length(b.position - a.position);
  const float angle = AngleDegrees(a.position, b.position);
  Gesture g = TwoFingerRecord(a, b, now);
  g.deltaPinch = distance - lastDistance_;
  g.twistAngle = Turn(lastAngle_, angle);
  lastDistance_ = distance;
  lastAngle_ = angle;
  if (pinchEnabled_) {
    // Compared with the starting distance, so a slow pinch adds up: 100, 103, 106 px with a
    // tolerance of 5 is recognised at 106, and the event reports only that frame's 3 px.
    if (!pinching_ && std::fabs(distance - startDistance_) > settings_.pinchTolerance) pinching_ = true;
    if (pinching_ && g.deltaPinch != 0.0f) Raise(g.deltaPinch < 0.0f ? GestureEvent::PinchIn : GestureEvent::PinchOut, g);
  }
  if (twistEnabled_) {
    if (!twisting_ && std::fabs(Turn(startAngle_, angle)) > settings_.twistTolerance) twisting_ = true;
    if (twisting_ && g.twistAngle != 0.0f) Raise(GestureEvent::Twist, g);
  }
}

void GestureRecognizer::EndTwoFingers(float now) {
  // A finger may already be gone from the touch list, so the copies kept by the last start or
  // update supply the positions.
  const Gesture g = TwoFingerRecord(lastA_, lastB_, now);
  if (pinching_) Raise(GestureEvent::PinchEnd, g);
  if (twisting_) Raise(GestureEvent::TwistEnd, g);
  if (!pinching_ && !twisting_) Raise(GestureEvent::Cancel2Fingers, g);
  two_ = pinching_ = twisting_ = false;
  waitAllUp_ = true;
}

}  // namespace gesture

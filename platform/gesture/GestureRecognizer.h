#pragma once
// Turns the engine's touches into gestures, once per frame update: taps, double taps, long taps,
// swipes and drags of one finger, pinches and twists of two. Listeners subscribe per event kind
// and are called in subscription order on the main thread; a listener that throws is logged and
// the others still run. Pinch and twist recognition can be switched off and on. With UI
// compatibility on, a finger over a UI element (as the UI picker finds it) is left to the UI: a
// touch that begins there starts no gesture, and no two-finger gesture starts while one is there.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/gesture/Gesture.h"

namespace gesture {

struct GestureSettings {
  float longTapTime = 1.0f;       // s held still before a long tap
  float doubleTapTime = 0.3f;     // s from the end of a tap within which a second tap is a double tap
  float moveTolerance = 10.0f;    // px a finger may move and still be a tap
  float pinchTolerance = 5.0f;    // px of distance change before a pinch is recognised
  float twistTolerance = 5.0f;    // degrees of turn before a twist is recognised
};

class GestureRecognizer : public engine::Behaviour {
 public:
  using Listener = std::function<void(const Gesture&)>;
  using Picker = std::function<engine::GameObject*(engine::Vector2 screenPosition)>;

  // Returns an id for Unsubscribe (never 0).
  int Subscribe(GestureEvent event, Listener listener);
  void Unsubscribe(int id);

  [[nodiscard]] GestureSettings& Settings() noexcept { return settings_; }
  void SetPinchEnabled(bool enabled) noexcept { pinchEnabled_ = enabled; }
  void SetTwistEnabled(bool enabled) noexcept { twistEnabled_ = enabled; }
  [[nodiscard]] bool PinchEnabled() const noexcept { return pinchEnabled_; }
  [[nodiscard]] bool TwistEnabled() const noexcept { return twistEnabled_; }
  void SetUICompatibility(bool on) noexcept { uiCompatibility_ = on; }
  [[nodiscard]] bool UICompatibility() const noexcept { return uiCompatibility_; }
  // Find the scene object and the UI element under a point.
  void SetObjectPicker(Picker picker) { objectPicker_ = std::move(picker); }
  void SetUIPicker(Picker picker) { uiPicker_ = std::move(picker); }

 protected:
  void Update() override;

 private:
  enum class OneFinger : std::uint8_t { Idle, Pending, Swiping, Dragging, LongTapping };
  [[nodiscard]] Gesture OneFingerRecord(const engine::Touch& touch, float now) const;
  [[nodiscard]] Gesture TwoFingerRecord(const engine::Touch& a, const engine::Touch& b, float now) const;
  void UpdateOneFinger(const engine::Touch& touch, float now);
  void EndOneFinger(const engine::Touch& touch, bool tap, float now);
  void StartTwoFingers(const engine::Touch& a, const engine::Touch& b, float now);
  void UpdateTwoFingers(const engine::Touch& a, const engine::Touch& b, float now);
  void EndTwoFingers(float now);
  void Raise(GestureEvent event, Gesture g);
  void Pick(Gesture& g) const;
  [[nodiscard]] bool LeftToUI(const engine::Touch& touch) const;

  GestureSettings settings_;
  bool pinchEnabled_ = true;
  bool twistEnabled_ = true;
  bool uiCompatibility_ = false;
  Picker objectPicker_;
  Picker uiPicker_;
  struct Subscription {
    int id;
    GestureEvent event;
    Listener listener;
  };
  std::vector<Subscription> listeners_;
  int nextId_ = 1;

  // One-finger state.
  OneFinger one_ = OneFinger::Idle;
  int finger_ = -1;
  engine::Vector2 start_;
  float startTime_ = 0.0f;
  engine::Ref<engine::GameObject> dragObject_;
  engine::Ref<engine::GameObject> dragUI_;
  std::optional<float> lastTapTime_;
  engine::Vector2 lastTapPosition_;
  // Two-finger state.
  bool two_ = false;
  int fingerA_ = -1, fingerB_ = -1;
  engine::Touch lastA_, lastB_;
  bool waitAllUp_ = false;
  bool pinching_ = false;
  bool twisting_ = false;
  float startDistance_ = 0.0f, lastDistance_ = 0.0f;
  float startAngle_ = 0.0f, lastAngle_ = 0.0f;
  engine::Vector2 twoStart_;
};

}  // namespace gesture

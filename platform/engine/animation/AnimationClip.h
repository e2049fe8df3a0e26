#pragma once
// Animation clips: the asset kind "animationclip" of built-in resources and bundles. Headless, so a
// clip is its length, whether it loops and its events; no curves are kept. Immutable once made.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

// A named call that a clip makes when its playback crosses `time` (seconds into the clip); the
// animator hands it to the receivers on its object (AnimationEventReceiver, Animator.h).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName{};
  std::string stringParameter{};
  float floatParameter = 0.0f;
  int intParameter = 0;
  friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

class AnimationClip final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "animationclip";

  // `length` in seconds (>= 0, finite); every event within 0..length and with a function name;
  // otherwise std::invalid_argument. Events are kept in time order (equal times in given order).
  AnimationClip(std::string name, float length, bool loop = false, std::vector<AnimationEvent> events = {});

  [[nodiscard]] float Length() const noexcept { return length_; }
  [[nodiscard]] bool IsLooping() const noexcept { return loop_; }
  [[nodiscard]] const std::vector<AnimationEvent>& Events() const noexcept { return events_; }

  // Bundle form (JSON: length, loop, events). Decode throws std::exception on malformed data or
  // values the constructor refuses.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<AnimationClip> Decode(std::string name, std::string_view data);

 private:
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine

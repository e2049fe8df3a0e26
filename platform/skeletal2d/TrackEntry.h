#pragma once
// One animation on a track of a skeleton's AnimationState (see AnimationState.h for when its
// events fire). An entry lives while it is on its track (current or queued) and during the event
// dispatch of the update that took it off; do not keep a pointer to it past that (share it, as the
// state makes every entry shared, to keep it readable after it left its track).
#include <memory>
#include <string>

#include "platform/skeletal2d/CallbackList.h"

namespace skeletal2d {

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  TrackEntry(int trackIndex, std::string animation, float duration, bool loop)
      : trackIndex_(trackIndex), animation_(std::move(animation)), duration_(duration), loop_(loop) {}
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  [[nodiscard]] int TrackIndex() const noexcept { return trackIndex_; }
  [[nodiscard]] const std::string& Animation() const noexcept { return animation_; }
  [[nodiscard]] float AnimationEnd() const noexcept { return duration_; }
  [[nodiscard]] bool Loop() const noexcept { return loop_; }
  // Seconds it has played (its own time, after its time scale).
  [[nodiscard]] float TrackTime() const noexcept { return trackTime_; }
  // Current: seconds still to wait before it starts. Queued: when it starts, in seconds of the
  // previous entry's track time.
  [[nodiscard]] float Delay() const noexcept { return delay_; }
  [[nodiscard]] bool Started() const noexcept { return started_; }
  // Played through at least once.
  [[nodiscard]] bool IsComplete() const noexcept { return started_ && trackTime_ >= duration_; }
  float timeScale = 1.0f;

  CallbackList<TrackEntry&> start;
  CallbackList<TrackEntry&> complete;

 private:
  friend class AnimationState;
  int trackIndex_;
  std::string animation_;
  float duration_;
  bool loop_;
  float trackTime_ = 0.0f;
  float delay_ = 0.0f;
  int loopEndsRaised_ = 0;
  bool started_ = false;
};

}  // namespace skeletal2d

#pragma once
// The animation state of the 2D skeleton runtime, headless: numbered tracks, each with a current
// entry and a queue, advanced by Update. Main thread only.
//
// Entries and events:
//   SetAnimation  replaces the track's current entry and drops its queue (the old entries end
//                 without events).
//   AddAnimation  queues an entry after the track's last one: with delay > 0 it starts that many
//                 seconds after the last one started; with delay <= 0 at the end of the last one
//                 (a looping one: the end of the loop in progress) plus delay. On an empty track it
//                 becomes current at once and waits `delay` seconds (if > 0) before it plays.
//   start         in the first update an entry plays in (also one set between updates).
//   complete      each time an entry reaches the end of a loop: once per loop for a looping entry,
//                 once for another; a finished entry holds its last frame until replaced.
// Events of an update are dispatched after every track has been advanced: the entry's listeners,
// then the state's. Listeners may set, add and clear animations and subscribe or unsubscribe
// (themselves included).
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeletal2d/AnimationSet.h"
#include "platform/skeletal2d/TrackEntry.h"

namespace skeletal2d {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationSet> animations = nullptr);

  [[nodiscard]] const std::shared_ptr<const AnimationSet>& Animations() const noexcept { return animations_; }
  // Null (logged) for an animation the set lacks or a negative track index; the track is unchanged.
  TrackEntry* SetAnimation(int trackIndex, std::string_view name, bool loop);
  TrackEntry* AddAnimation(int trackIndex, std::string_view name, bool loop, float delay);
  // Null for an empty track.
  [[nodiscard]] TrackEntry* GetCurrent(int trackIndex) const noexcept;
  void ClearTrack(int trackIndex);
  void ClearTracks();
  // Back to a new state over `animations`: no tracks, no state listeners, time scale 1. Safe from
  // a listener of this state.
  void Reset(std::shared_ptr<const AnimationSet> animations);

  // Advances every track by `seconds` times the state's time scale, then dispatches the events.
  void Update(float seconds);
  float timeScale = 1.0f;

  CallbackList<TrackEntry&> start;
  CallbackList<TrackEntry&> complete;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  enum class EventKind : std::uint8_t { Start, Complete };
  struct Event {
    std::shared_ptr<TrackEntry> entry;
    EventKind kind;
  };

  [[nodiscard]] std::shared_ptr<TrackEntry> MakeEntry(int trackIndex, std::string_view name, bool loop) const;
  void UpdateTrack(Track& track, float seconds, std::vector<Event>& events);
  // Moves the current entry's time to `time`, noting the loop ends it crosses.
  static void AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float time, std::vector<Event>& events);

  std::shared_ptr<const AnimationSet> animations_;
  std::map<int, Track> tracks_;
};

}  // namespace skeletal2d

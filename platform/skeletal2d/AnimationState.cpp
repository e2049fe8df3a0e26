/*
 * Advances numbered animation tracks and turns the time that passes into start and complete
 * events. SetAnimation and AddAnimation place entries made by MakeEntry on a track; Update then
 * moves each track through UpdateTrack and AdvanceEntry, which only collect events. Listeners run
 * after the walk over tracks_, so they can change the map, and each event shares ownership of its
 * entry, so an entry cleared by one listener still exists for the next.
 */
#include "platform/skeletal2d/AnimationState.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace skeletal2d {

AnimationState::AnimationState(std::shared_ptr<const AnimationSet> animations) : animations_(std::move(animations)) {}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int trackIndex, std::string_view name, bool loop) const {
  const AnimationData* data = animations_ ? animations_->Find(name) : nullptr;
  if (trackIndex < 0 || !data) {
    spdlog::error("skeleton animation \"{}\" on track {} cannot be set", name, trackIndex);
    return nullptr;
  }
  return std::make_shared<TrackEntry>(trackIndex, data->name, data->duration, loop);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
  auto entry = MakeEntry(trackIndex, name, loop);
  // Checked before tracks_[trackIndex], which would otherwise create an empty track for a failed
  // call.
  if (!entry) return nullptr;
  Track& track = tracks_[trackIndex];
  track.queue.clear();
  track.current = entry;
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
  auto entry = MakeEntry(trackIndex, name, loop);
  if (!entry) return nullptr;
  Track& track = tracks_[trackIndex];
  if (!track.current) {
    entry->delay_ = std::max(delay, 0.0f);
    track.current = entry;
    return entry.get();
  }
  const TrackEntry& last = track.queue.empty() ? *track.current : *track.queue.back();
  // Turns the delay into a point on the last entry's own track time. A looping 2 s entry at time 5
  // is in its third loop, which ends at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5. A
  // non-looping one already past its end gives its current time, so the switch comes at once. Zero
  // length is split off to avoid dividing by it.
  if (delay <= 0.0f) {
    const float duration = last.duration_;
    if (duration <= 0.0f)
      delay += last.trackTime_;
    else if (last.loop_)
      delay += duration * (1.0f + std::floor(last.trackTime_ / duration));
    else
      delay += std::max(duration, last.trackTime_);
  }
  entry->delay_ = std::max(delay, 0.0f);
  track.queue.push_back(entry);
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const noexcept {
  const auto it = tracks_.find(trackIndex);
  return it == tracks_.end() ? nullptr : it->second.current.get();
}

void AnimationState::ClearTrack(int trackIndex) { tracks_.erase(trackIndex); }

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::Reset(std::shared_ptr<const AnimationSet> animations) {
  animations_ = std::move(animations);
  tracks_.clear();
  start.Clear();
  complete.Clear();
  timeScale = 1.0f;
}

// loopEndsRaised_ remembers how many ends were reported, so a long step reports each one it
// crosses: a 1 s loop moved from 0.5 to 3.2 raises three. A zero-length entry completes once, even
// when looping.
void AnimationState::AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float time, std::vector<Event>& events) {
  entry->trackTime_ = time;
  const float duration = entry->duration_;
  int ends = 0;
  if (duration <= 0.0f)
    ends = 1;
  else if (entry->loop_)
    ends = static_cast<int>(std::floor(time / duration));
  else
    ends = time >= duration ? 1 : 0;
  for (; entry->loopEndsRaised_ < ends; ++entry->loopEndsRaised_) events.push_back({entry, EventKind::Complete});
}

void AnimationState::UpdateTrack(Track& track, float seconds, std::vector<Event>& events) {
  while (track.current) {
    const std::shared_ptr<TrackEntry> current = track.current;
    float delta = std::max(seconds * current->timeScale, 0.0f);
    // For the current entry delay_ is a countdown in time scaled by the entry; what is left of the
    // step after it runs out is played in the same update.
    if (current->delay_ > 0.0f) {
      if (delta < current->delay_) {
        current->delay_ -= delta;
        return;
      }
      delta -= current->delay_;
      current->delay_ = 0.0f;
    }
    if (!current->started_) {
      current->started_ = true;
      events.push_back({current, EventKind::Start});
    }
    const float target = current->trackTime_ + delta;
    // For a queued entry delay_ is not a countdown but the track time of the current entry at
    // which it takes over.
    if (track.queue.empty() || target < track.queue.front()->delay_) {
      AdvanceEntry(current, target, events);
      return;
    }
    // The next entry takes over within this update and plays the rest of it.
    const float switchAt = std::max(track.queue.front()->delay_, current->trackTime_);
    AdvanceEntry(current, switchAt, events);
    // Converts the unused time back to unscaled seconds, because the next entry applies its own
    // scale: at scale 2, target 3 and switch at 2 leave 0.5 s.
    seconds = current->timeScale > 0.0f ? (target - switchAt) / current->timeScale : 0.0f;
    track.current = track.queue.front();
    track.queue.pop_front();
    // The delay was spent as the switch point; left in place, the next pass would wait for it
    // again.
    track.current->delay_ = 0.0f;
  }
}

void AnimationState::Update(float seconds) {
  std::vector<Event> events;
  for (auto& [index, track] : tracks_) UpdateTrack(track, std::max(seconds, 0.0f) * timeScale, events);
  for (const Event& event : events) {
    TrackEntry& entry = *event.entry;
    if (event.kind == EventKind::Start) {
      entry.start.Invoke(entry);
      start.Invoke(entry);
    } else {
      entry.complete.Invoke(entry);
      complete.Invoke(entry);
    }
  }
}

}  // namespace skeletal2d

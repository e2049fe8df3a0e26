/*
 * Walks the tracks in order to find one, list them as outputs or measure the timeline.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>

namespace timeline {

TrackAsset* TimelineAsset::FindTrack(std::string_view name) const noexcept {
  for (const auto& track : tracks_)
    if (track->GetName() == name) return track.get();
  return nullptr;
}

std::vector<PlayableBinding> TimelineAsset::Outputs() const {
  std::vector<PlayableBinding> outputs;
  outputs.reserve(tracks_.size());
  // The stream name is a view into the track's own string, so renaming the track invalidates it.
  for (const auto& track : tracks_) outputs.push_back({track->GetName(), track.get()});
  return outputs;
}

double TimelineAsset::Duration() const noexcept {
  // A fixed length wins even over clips that run longer.
  if (fixedDuration_) return std::max(0.0, *fixedDuration_);
  double end = 0.0;
  for (const auto& track : tracks_) end = std::max(end, track->End());
  return end;
}

}  // namespace timeline

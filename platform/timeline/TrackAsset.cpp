/*
 * Stores a track's clips and measures how far they reach.
 */
#include "platform/timeline/TrackAsset.h"

#include <algorithm>

namespace timeline {

double TrackAsset::End() const noexcept {
  double end = 0.0;
  for (const TimelineClip& clip : clips_) end = std::max(end, clip.End());
  return end;
}

TimelineClip& TrackAsset::AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration,
                                  std::string displayName) {
  // Start and duration are clamped separately: start -1 with duration 3 gives 0-3, not 0-2.
  return clips_.emplace_back(TimelineClip{std::max(0.0, start), std::max(0.0, duration), std::move(displayName),
                                          std::move(asset)});
}

}  // namespace timeline

#pragma once
// An authored timeline: tracks in order, each one output of the graph a director builds from it.
// Shared by every director that plays it; main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/timeline/TrackAsset.h"

namespace timeline {

// One output of a timeline: the stream name (the track's name) and its source object (the track),
// which a director maps to the bound object.
struct PlayableBinding {
  std::string_view streamName;
  TrackAsset* sourceObject = nullptr;
};

class TimelineAsset final : public engine::Asset {
 public:
  explicit TimelineAsset(std::string name) : engine::Asset(std::move(name)) {}

  template <class T, class... Args>
  T& CreateTrack(Args&&... args) {
    static_assert(std::is_base_of_v<TrackAsset, T>);
    auto track = std::make_unique<T>(std::forward<Args>(args)...);
    T& raw = *track;
    tracks_.push_back(std::move(track));
    return raw;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<TrackAsset>>& Tracks() const noexcept { return tracks_; }
  // First track of that name; null when none.
  [[nodiscard]] TrackAsset* FindTrack(std::string_view name) const noexcept;
  // One per track, in track order.
  [[nodiscard]] std::vector<PlayableBinding> Outputs() const;

  // Seconds: the fixed length when one is set, else the end of the last clip.
  [[nodiscard]] double Duration() const noexcept;
  void SetFixedDuration(std::optional<double> seconds) noexcept { fixedDuration_ = seconds; }

 private:
  std::vector<std::unique_ptr<TrackAsset>> tracks_;
  std::optional<double> fixedDuration_;
};

}  // namespace timeline

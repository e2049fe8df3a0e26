#pragma once
// A clip of a track: where it sits on the timeline and the authored asset that makes its behaviour.
// Clip assets are authored data shared by every director that plays the timeline; a director copies
// what it needs into the behaviours when it builds its graph, so later edits of an asset reach a
// director only when it builds a new graph.
#include <memory>
#include <string>

#include "platform/timeline/PlayableBehaviour.h"

namespace timeline {

class ClipAsset {
 public:
  ClipAsset() = default;
  ClipAsset(const ClipAsset&) = delete;
  ClipAsset& operator=(const ClipAsset&) = delete;
  virtual ~ClipAsset() = default;

  // Called once per clip for every graph built; the behaviour takes copies of the authored fields.
  // May return null: the clip then only weighs in its track's mix.
  [[nodiscard]] virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(const GraphContext& context) const = 0;
};

struct TimelineClip {
  double start = 0.0;     // seconds on the timeline
  double duration = 0.0;  // seconds
  std::string displayName;
  std::shared_ptr<ClipAsset> asset;

  [[nodiscard]] double End() const noexcept { return start + duration; }
  template <class T>
  [[nodiscard]] T* AssetAs() const noexcept {
    return dynamic_cast<T*>(asset.get());
  }
};

}  // namespace timeline

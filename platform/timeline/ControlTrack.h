#pragma once
// The sequencer's control track: each clip activates a scene object while the playhead is in it and
// puts back the active state the object had when the graph started, at clip pause and graph stop.
// The object is an exposed reference, resolved through the director when the graph is built.
#include "platform/engine/GameObject.h"
#include "platform/timeline/ExposedReference.h"
#include "platform/timeline/TrackAsset.h"

namespace timeline {

class ControlPlayableAsset final : public ClipAsset {
 public:
  ExposedReference<engine::GameObject> sourceGameObject;

  [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateBehaviour(const GraphContext& context) const override;
};

class ControlTrack final : public Track<ControlPlayableAsset> {
 public:
  using Track::Track;
};

}  // namespace timeline

/*
 * Feeds the frame time, multiplied by timeScale, to an AnimationState that starts afresh whenever
 * skeleton data is set.
 */
#include "platform/skeletal2d/SkeletonGraphic.h"

#include "platform/engine/Time.h"

namespace skeletal2d {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const AnimationSet> data) {
  data_ = std::move(data);
  state_.Reset(data_);
}

void SkeletonGraphic::Update() { state_.Update(engine::Time::DeltaTime() * timeScale); }

void SkeletonGraphic::ReadProperties(const engine::PropertyMap& p) {
  Graphic::ReadProperties(p);
  timeScale = p.GetFloat("timeScale", timeScale);
  // Without the key, the current data and its running tracks stay.
  if (p.Has("skeletonData")) SetSkeletonData(LoadAnimationSet(p.GetString("skeletonData")));
}

}  // namespace skeletal2d

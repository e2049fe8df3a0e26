#include "platform/skeletal2d/SkeletonGraphic.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Resources.h"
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
  if (const std::string path = p.GetString("skeletonData"); !path.empty()) {
    auto data = engine::Resources::Load<AnimationSet>(path);
    if (!data) spdlog::error("skeleton graphic: no skeleton data at \"{}\"", path);
    SetSkeletonData(std::move(data));
  }
}

}  // namespace skeletal2d

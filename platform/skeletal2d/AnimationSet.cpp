/*
 * Loads an animation set through the engine's resources; an empty path gives null silently, a
 * failed load is logged as well.
 */
#include "platform/skeletal2d/AnimationSet.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Resources.h"

namespace skeletal2d {

std::shared_ptr<const AnimationSet> LoadAnimationSet(std::string_view path) {
  if (path.empty()) return nullptr;
  auto set = engine::Resources::Load<AnimationSet>(path);
  if (!set) spdlog::error("no skeletal animations at \"{}\"", path);
  return set;
}

}  // namespace skeletal2d

/*
 * Loads the camera's profile from its properties. An empty path keeps the current profile, while a
 * failed load leaves none and is logged.
 */
#include "platform/postfx/PostProcessingBehaviour.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Resources.h"

namespace postfx {

void PostProcessingBehaviour::ReadProperties(const engine::PropertyMap& p) {
  const std::string path = p.GetString("profile");
  if (path.empty()) return;
  profile_ = engine::Resources::Load<PostProcessProfile>(path);
  if (!profile_) spdlog::error("post-processing: no profile at \"{}\"", path);
}

}  // namespace postfx

#pragma once
// Animation-internal: the JSON form of a clip, shared by the clip's own bundle form and the
// controller's, which carries its clips inline.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/AnimationClip.h"

namespace engine::animation_json {

[[nodiscard]] nlohmann::json ClipToJson(const AnimationClip& clip);
// Throws std::exception on malformed data.
[[nodiscard]] std::shared_ptr<AnimationClip> ClipFromJson(std::string name, const nlohmann::json& j);

}  // namespace engine::animation_json

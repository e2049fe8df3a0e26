/*
 * Holds a checked map from body parts to bone names and converts it to and from JSON.
 */
#include "platform/engine/animation/Avatar.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

Avatar::Avatar(std::string name, bool isHuman, BoneMap bones)
    : Asset(std::move(name)), isHuman_(isHuman), bones_(std::move(bones)) {
  for (const auto& [part, bone] : bones_)
    if (part.empty() || bone.empty())
      throw std::invalid_argument("avatar \"" + GetName() + "\" maps a body part or bone without a name");
}

// The view points into bones_, so it is valid only while the avatar lives.
std::string_view Avatar::BoneOf(std::string_view bodyPart) const noexcept {
  const auto found = bones_.find(bodyPart);
  return found != bones_.end() ? std::string_view(found->second) : std::string_view{};
}

std::string Avatar::Encode() const { return nlohmann::json{{"human", isHuman_}, {"bones", bones_}}.dump(); }

std::shared_ptr<Avatar> Avatar::Decode(std::string name, std::string_view data) {
  const nlohmann::json json = nlohmann::json::parse(data);
  // Both keys are required, and decoded values pass through the same constructor check as those
  // given in code.
  return std::make_shared<Avatar>(std::move(name), json.at("human").get<bool>(), json.at("bones").get<BoneMap>());
}

}  // namespace engine

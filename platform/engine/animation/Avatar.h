#pragma once
// Avatars: the asset kind "avatar" of built-in resources and bundles. An avatar tells an animator
// how a model's skeleton maps onto a body: whether it is a human body and, for each body part it
// names, the model's bone (a transform name) that carries it. Immutable once made. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

class Avatar final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "avatar";
  // Body part -> bone name, in body-part order.
  using BoneMap = std::map<std::string, std::string, std::less<>>;

  // A body part or bone without a name is std::invalid_argument.
  Avatar(std::string name, bool isHuman, BoneMap bones = {});

  [[nodiscard]] bool IsHuman() const noexcept { return isHuman_; }
  [[nodiscard]] const BoneMap& Bones() const noexcept { return bones_; }
  // The bone carrying a body part; empty when the avatar names none.
  [[nodiscard]] std::string_view BoneOf(std::string_view bodyPart) const noexcept;

  // Bundle form (JSON: human, bones). Decode throws std::exception on malformed data or values the
  // constructor refuses.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<Avatar> Decode(std::string name, std::string_view data);

 private:
  bool isHuman_;
  BoneMap bones_;
};

}  // namespace engine

#pragma once
// The animations of an armature or skeleton as the runtimes need them headless: a name and a
// length. Shared, immutable once built.
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "platform/engine/Asset.h"

namespace skeletal2d {

struct AnimationData {
  std::string name;
  float duration = 0.0f;  // seconds of one loop
};

class AnimationSet final : public engine::Asset {
 public:
  AnimationSet(std::string name, std::vector<AnimationData> animations)
      : engine::Asset(std::move(name)), animations_(std::move(animations)) {}

  [[nodiscard]] const std::vector<AnimationData>& Animations() const noexcept { return animations_; }
  // First animation of that name; null when none.
  [[nodiscard]] const AnimationData* Find(std::string_view name) const noexcept {
    for (const AnimationData& a : animations_)
      if (a.name == name) return &a;
    return nullptr;
  }

 private:
  std::vector<AnimationData> animations_;
};

// The set a template names by its built-in resource path ("" names none). A path that holds no set
// is logged and gives null.
[[nodiscard]] std::shared_ptr<const AnimationSet> LoadAnimationSet(std::string_view path);

}  // namespace skeletal2d

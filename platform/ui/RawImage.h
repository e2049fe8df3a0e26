#pragma once
// A UI element that shows a texture as it is (no sprite, no atlas): a video frame, a picture made at
// run time. Headless: the texture shown and the part of it used (uvRect, in texture fractions) are
// state. Holding the texture keeps it alive.
#include <memory>

#include "platform/ui/Graphic.h"

namespace engine {
class Texture;
}  // namespace engine

namespace ui {

class RawImage : public Graphic {
 public:
  [[nodiscard]] const std::shared_ptr<engine::Texture>& GetTexture() const noexcept { return texture_; }
  void SetTexture(std::shared_ptr<engine::Texture> texture) noexcept { texture_ = std::move(texture); }
  [[nodiscard]] Rect UvRect() const noexcept { return uvRect_; }
  void SetUvRect(Rect rect) noexcept { uvRect_ = rect; }

 private:
  std::shared_ptr<engine::Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace ui

#pragma once
// An outline around the graphic on the same object (headless: the outline's look is state). The
// distance is how far the outline reaches out in x and y, in the graphic's local units; with
// UseGraphicAlpha the outline's alpha is multiplied by the graphic's.
#include "platform/engine/Color.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Outline : public UIBehaviour {
 public:
  [[nodiscard]] engine::Color EffectColor() const noexcept { return color_; }
  void SetEffectColor(engine::Color color) noexcept { color_ = color; }
  [[nodiscard]] Vector2 EffectDistance() const noexcept { return distance_; }
  void SetEffectDistance(Vector2 distance) noexcept { distance_ = distance; }
  [[nodiscard]] bool UseGraphicAlpha() const noexcept { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) noexcept { useGraphicAlpha_ = value; }
  // "effectColor" (r,g,b,a), "effectDistance" (x,y), "useGraphicAlpha".
  void ReadProperties(const engine::PropertyMap& p) override {
    color_ = p.GetColor("effectColor", color_);
    distance_ = p.GetVector2("effectDistance", distance_);
    useGraphicAlpha_ = p.GetBool("useGraphicAlpha", useGraphicAlpha_);
  }

 private:
  engine::Color color_{0, 0, 0, 0.5f};
  Vector2 distance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace ui

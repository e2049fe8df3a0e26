#pragma once
// What a UI element would draw, kept as state (headless: no pixels). A Graphic with
// RaycastTarget() set, active and enabled, under an enabled Canvas, can receive pointer events where
// its rectangle holds the pointer and IsRaycastLocationValid agrees.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/rendering/Material.h"
#include "platform/ui/Canvas.h"

namespace ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Graphic : public engine::Behaviour {
 public:
  [[nodiscard]] engine::Color GetColor() const noexcept { return color_; }
  void SetColor(engine::Color color) noexcept { color_ = color; }
  [[nodiscard]] bool RaycastTarget() const noexcept { return raycastTarget_; }
  void SetRaycastTarget(bool value) noexcept { raycastTarget_ = value; }
  // The material it draws with: the one set, else the default UI material shared by every graphic.
  [[nodiscard]] const std::shared_ptr<engine::Material>& GetMaterial() const noexcept {
    return material_ ? material_ : DefaultMaterial();
  }
  // Null goes back to the default material.
  void SetMaterial(std::shared_ptr<engine::Material> material) noexcept { material_ = std::move(material); }
  // "Default UI Material" on the shader "UI/Default"; one for the process.
  [[nodiscard]] static const std::shared_ptr<engine::Material>& DefaultMaterial();
  // The nearest canvas at or above this object (null when none).
  [[nodiscard]] Canvas* GetCanvas() const noexcept { return GetComponentInParent<Canvas>(); }
  [[nodiscard]] RectTransform* GetRectTransform() const noexcept { return dynamic_cast<RectTransform*>(GetTransform()); }
  // Asked for a pointer inside the rectangle, with the screen point and the canvas's event camera
  // (null for an overlay canvas); shaped elements override it to accept only part of the rectangle.
  [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/, const engine::Camera* /*eventCamera*/) const {
    return true;
  }
  // "color" (r,g,b,a), "raycastTarget".
  void ReadProperties(const engine::PropertyMap& p) override {
    color_ = p.GetColor("color", color_);
    raycastTarget_ = p.GetBool("raycastTarget", raycastTarget_);
  }

 private:
  engine::Color color_ = engine::Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<engine::Material> material_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
 public:
  // The sprite by name ("" draws a plain rectangle of the colour).
  [[nodiscard]] const std::string& Sprite() const noexcept { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] ImageType Type() const noexcept { return type_; }
  void SetType(ImageType type) noexcept { type_ = type; }
  // 0..1, the shown part of a Filled image (progress bars); clamped.
  [[nodiscard]] float FillAmount() const noexcept { return fillAmount_; }
  void SetFillAmount(float amount) noexcept { fillAmount_ = engine::Mathf::Clamp01(amount); }
  // Graphic's, "sprite", "type" (0 simple .. 3 filled), "fillAmount".
  void ReadProperties(const engine::PropertyMap& p) override {
    Graphic::ReadProperties(p);
    sprite_ = p.GetString("sprite", sprite_);
    type_ = static_cast<ImageType>(std::clamp(p.GetInt("type", static_cast<int>(type_)), 0, 3));
    SetFillAmount(p.GetFloat("fillAmount", fillAmount_));
  }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
};

class Text : public Graphic {
 public:
  [[nodiscard]] const std::string& GetText() const noexcept { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] int FontSize() const noexcept { return fontSize_; }
  void SetFontSize(int size) noexcept { fontSize_ = size; }
  [[nodiscard]] TextAnchor Alignment() const noexcept { return alignment_; }
  void SetAlignment(TextAnchor alignment) noexcept { alignment_ = alignment; }
  [[nodiscard]] const std::string& Font() const noexcept { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  // Graphic's, "text", "fontSize", "alignment" (0 upper left .. 8 lower right), "font".
  void ReadProperties(const engine::PropertyMap& p) override {
    Graphic::ReadProperties(p);
    text_ = p.GetString("text", text_);
    fontSize_ = p.GetInt("fontSize", fontSize_);
    alignment_ = static_cast<TextAnchor>(std::clamp(p.GetInt("alignment", static_cast<int>(alignment_)), 0, 8));
    font_ = p.GetString("font", font_);
  }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::string font_;
};

}  // namespace ui

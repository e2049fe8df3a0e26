#pragma once
// A light. Headless, so nothing is lit: a light is its kind, colour, intensity, range, spot angle
// and shadow mode, which the client sets and tests read. Main thread only.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  [[nodiscard]] LightType GetType() const noexcept { return type_; }
  void SetType(LightType type) noexcept { type_ = type; }
  [[nodiscard]] Color GetColor() const noexcept { return color_; }
  void SetColor(Color color) noexcept { color_ = color; }
  [[nodiscard]] float GetIntensity() const noexcept { return intensity_; }
  // Negative values are taken as 0.
  void SetIntensity(float intensity) noexcept { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  [[nodiscard]] float GetRange() const noexcept { return range_; }
  void SetRange(float range) noexcept { range_ = range; }
  [[nodiscard]] float GetSpotAngle() const noexcept { return spotAngle_; }
  void SetSpotAngle(float degrees) noexcept { spotAngle_ = degrees; }
  [[nodiscard]] LightShadows GetShadows() const noexcept { return shadows_; }
  void SetShadows(LightShadows shadows) noexcept { shadows_ = shadows; }

  // "type" (spot, directional, point), "color", "intensity", "range", "spotAngle", "shadows"
  // (none, hard, soft); an unknown word keeps the value.
  void ReadProperties(const PropertyMap& properties) override;

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine

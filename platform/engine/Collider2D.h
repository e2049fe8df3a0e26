#pragma once
// 2D collider shapes in the object's local xy plane (headless: the shapes are state; no 2D physics
// runs on them). Offset and points are in local units, relative to the object's position.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  [[nodiscard]] Vector2 Offset() const noexcept { return offset_; }
  void SetOffset(Vector2 offset) noexcept { offset_ = offset; }
  // "offset".
  void ReadProperties(const PropertyMap& p) override { offset_ = p.GetVector2("offset", offset_); }

 protected:
  Collider2D() = default;

 private:
  Vector2 offset_;
};

class CircleCollider2D final : public Collider2D {
 public:
  [[nodiscard]] float Radius() const noexcept { return radius_; }
  void SetRadius(float radius) noexcept { radius_ = radius; }
  // Collider2D's, "radius".
  void ReadProperties(const PropertyMap& p) override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D final : public Collider2D {
 public:
  // The outline in order; the last point joins the first.
  [[nodiscard]] const std::vector<Vector2>& Points() const noexcept { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
  // Collider2D's, "points.0", "points.1", ... up to the first missing index.
  void ReadProperties(const PropertyMap& p) override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine

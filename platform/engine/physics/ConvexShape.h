#pragma once
// A collider's shape in world space (Collider::WorldShape) and the two queries the physics asks of
// it. Boxes are oriented boxes; spheres and capsules are a point or a segment grown by a radius.
#include <optional>

#include "platform/engine/Quaternion.h"

namespace engine::convex {

struct Shape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center{};
  Quaternion rotation{};   // box axes
  Vector3 halfExtents{};   // box
  Vector3 axis{0, 1, 0};   // capsule: unit direction of its segment
  float halfSegment = 0;   // capsule: half the length of its segment
  float radius = 0;        // sphere, capsule
  Vector3 boundsMin{}, boundsMax{};  // world-aligned box around the shape
};

Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
Shape Sphere(Vector3 center, float radius);
Shape Capsule(Vector3 center, Vector3 axis, float halfSegment, float radius);

struct RayHit {
  float distance = 0;
  Vector3 normal{};
};

// Where a ray from `origin` along the unit `direction` first enters the shape, within
// maxDistance; none when it misses or starts inside (as engines answer).
[[nodiscard]] std::optional<RayHit> Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance);
// Whether the shapes share a point (touching is not enough).
[[nodiscard]] bool Overlap(const Shape& a, const Shape& b);

}  // namespace engine::convex

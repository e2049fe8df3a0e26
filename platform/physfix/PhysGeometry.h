#pragma once
// Geometry of the world's shapes in world space: bounds, closest features and contact of a pair,
// and ray casts. Integer only; every function is a pure function of its arguments.
#include <array>
#include <optional>

#include "platform/physfix/PhysBodyState.h"
#include "platform/physfix/PhysColliderState.h"

namespace physfix {

// A collider placed by its body: spheres and capsules as a segment with a radius (a sphere's
// segment is a point), boxes as a centre, three unit axes and half extents.
struct PhysWorldShape {
  PhysShape shape = PhysShape::Sphere;
  PhysVector3 center;
  std::array<PhysVector3, 3> axes{PhysVector3::kRight, PhysVector3::kUp, PhysVector3::kForward};
  PhysVector3 halfExtents;
  PhysVector3 segmentA;
  PhysVector3 segmentB;
  PhysFixed radius;

  [[nodiscard]] static PhysWorldShape Place(const PhysColliderState& collider, const PhysBodyState& body) noexcept;
};

struct PhysBounds {
  PhysVector3 min;
  PhysVector3 max;

  [[nodiscard]] PhysBounds Grown(PhysFixed margin) const noexcept;
  [[nodiscard]] bool Overlaps(const PhysBounds& other) const noexcept;
};

// How two shapes touch: `normal` points from the first shape to the second, `separation` is the
// gap along it (negative when they overlap), `point` lies halfway between the two surfaces.
struct PhysContactGeometry {
  PhysVector3 normal;
  PhysFixed separation;
  PhysVector3 point;
};

struct PhysRayShapeHit {
  PhysFixed distance;
  PhysVector3 normal;
};

[[nodiscard]] PhysBounds BoundsOf(const PhysWorldShape& shape) noexcept;
[[nodiscard]] PhysContactGeometry Collide(const PhysWorldShape& a, const PhysWorldShape& b) noexcept;
// First surface crossing of the ray origin + t * direction (direction of unit length), 0 <= t <=
// maxDistance. A ray that starts inside the shape does not hit it.
[[nodiscard]] std::optional<PhysRayShapeHit> CastRay(const PhysWorldShape& shape, const PhysVector3& origin,
                                                      const PhysVector3& direction, PhysFixed maxDistance) noexcept;

}  // namespace physfix

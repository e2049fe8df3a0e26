#pragma once
// Exact geometry of the physics shapes in SimFixed: segment casts, separations and overlaps of
// spheres, capsules and (oriented) boxes. Pure functions, no frame. Coordinates and lengths are
// expected within +-4096 world units, where every intermediate fits 128 bits.
//
// A sphere is a point core with a radius, a capsule a segment core with a radius, a box a box core
// with radius 0; distances between shapes are distances between cores minus both radii. Touching
// counts as overlapping and as a hit.
#include <cstdint>
#include <optional>

#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector3.h"

namespace simfw {

enum class ColliderShape : std::int32_t { Sphere = 0, Box = 1, Capsule = 2 };

// A shape placed in the world.
struct WorldShape {
  ColliderShape kind = ColliderShape::Sphere;
  SimVector3 center;
  SimQuaternion rotation = SimQuaternion::kIdentity;  // boxes and capsules (capsule axis: local Y)
  SimVector3 halfExtents;                             // boxes
  SimFixed radius;                                    // spheres and capsules
  SimFixed halfSegment;                               // capsules: half the length of the core segment
  SimFixed broadRadius;                               // set by the makers below

  [[nodiscard]] static WorldShape Sphere(const SimVector3& center, SimFixed radius) noexcept;
  [[nodiscard]] static WorldShape Box(const SimVector3& center, const SimVector3& halfExtents,
                                      const SimQuaternion& rotation = SimQuaternion::kIdentity) noexcept;
  // height: total length along the axis, caps included (at least 2 x radius).
  [[nodiscard]] static WorldShape Capsule(const SimVector3& center, SimFixed radius, SimFixed height,
                                          const SimQuaternion& rotation = SimQuaternion::kIdentity) noexcept;

  // Radius of the smallest sphere about center holding the shape.
  [[nodiscard]] SimFixed BroadRadius() const noexcept { return broadRadius; }
};

// Each field written once, none cleared first.
inline WorldShape WorldShape::Sphere(const SimVector3& center, SimFixed radius) noexcept {
  return {.kind = ColliderShape::Sphere, .center = center, .rotation = SimQuaternion::kIdentity, .halfExtents = {},
          .radius = radius, .halfSegment = {}, .broadRadius = radius};
}

inline WorldShape WorldShape::Box(const SimVector3& center, const SimVector3& halfExtents, const SimQuaternion& rotation) noexcept {
  return {.kind = ColliderShape::Box, .center = center, .rotation = rotation, .halfExtents = halfExtents,
          .radius = {}, .halfSegment = {}, .broadRadius = halfExtents.Magnitude()};
}

inline WorldShape WorldShape::Capsule(const SimVector3& center, SimFixed radius, SimFixed height, const SimQuaternion& rotation) noexcept {
  const SimFixed halfSegment = SimFixed::Max(SimFixed::kZero, height / 2 - radius);
  return {.kind = ColliderShape::Capsule, .center = center, .rotation = rotation, .halfExtents = {},
          .radius = radius, .halfSegment = halfSegment, .broadRadius = halfSegment + radius};
}

// Where a segment first meets a shape. fraction: position along the segment with 32 fraction bits
// (0 = start, 2^32 = end). A segment starting inside the shape hits at fraction 0 with the normal
// against its direction.
struct SegmentHit {
  std::int64_t fraction = 0;
  SimVector3 point;
  SimVector3 normal;  // unit, pointing out of the shape
};

inline constexpr std::int64_t kFractionOne = std::int64_t{1} << 32;

[[nodiscard]] std::optional<SegmentHit> CastSegment(const WorldShape& shape, const SimVector3& from,
                                                    const SimVector3& to) noexcept;

// Signed distance between two shapes (negative: penetration depth) and the unit direction that
// moves `a` out of `b`. `a` must be a sphere or a capsule. Exact while the shapes are within a
// capsule's half length of touching; farther apart the distance is a lower bound.
struct Separation {
  SimFixed distance;
  SimVector3 normal;
};
// Without withNormal the normal is left zero (saves normalising).
[[nodiscard]] Separation Separate(const WorldShape& a, const WorldShape& b, bool withNormal = true) noexcept;
// Separate(a, b).distance > gap, exactly, decided on squared lengths without a root.
[[nodiscard]] bool SeparatedBeyond(const WorldShape& a, const WorldShape& b, SimFixed gap) noexcept;

namespace detail {
// Separate and SeparatedBeyond for any pair without their shortcuts for common pairs, whose answers
// are these to the raw (their tests compare them).
[[nodiscard]] Separation PlainSeparate(const WorldShape& a, const WorldShape& b, bool withNormal) noexcept;
[[nodiscard]] bool PlainSeparatedBeyond(const WorldShape& a, const WorldShape& b, SimFixed gap) noexcept;
}  // namespace detail

// True when the shapes touch or overlap (any pair of kinds).
[[nodiscard]] bool Overlaps(const WorldShape& a, const WorldShape& b) noexcept;

// Distance from a point to a shape's surface (0 inside).
[[nodiscard]] SimFixed DistanceToPoint(const WorldShape& shape, const SimVector3& point) noexcept;

// q * (0, length, 0). A turn about the vertical alone (no x or z part, as a heading is) leaves a
// vertical vector as it is, exactly: the rotation's cross products with it are all zero.
[[nodiscard]] inline SimVector3 TurnedUp(const SimQuaternion& q, SimFixed length) noexcept {
  const SimVector3 up{SimFixed::kZero, length, SimFixed::kZero};
  return q.x == SimFixed::kZero && q.z == SimFixed::kZero ? up : q * up;
}

// SimFixed::Clamp01(n / d), without the division where the clamp alone decides it.
[[nodiscard]] inline SimFixed ClampedRatio(SimFixed n, SimFixed d) noexcept {
  constexpr std::uint64_t kNarrow = std::uint64_t{1} << 47;  // n 2^16 and the quotient fit 64 bits
  const std::uint64_t top = detail::UnsignedAbs(n.raw);
  if (d == SimFixed::kZero || top >= kNarrow) {
    return SimFixed::Clamp01(n / d);
  }
  if (n == SimFixed::kZero || (n < SimFixed::kZero) != (d < SimFixed::kZero)) {
    return SimFixed::kZero;
  }
  if (top >= detail::UnsignedAbs(d.raw)) {
    return SimFixed::kOne;
  }
  return SimFixed::FromRaw(n.raw * SimFixed::kOneRaw / d.raw);
}

// The shape grown by `by` on every side: what the centre of a sphere of radius `by` may not enter.
// Boxes keep square edges, so near an edge or corner a swept sphere stops a little early (at most
// (sqrt(3) - 1) x `by`), never late.
[[nodiscard]] WorldShape Inflated(const WorldShape& shape, SimFixed by) noexcept;

}  // namespace simfw

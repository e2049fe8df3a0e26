#pragma once
// Internal: boxes around shapes in raw coordinates: cheap rejects before an exact test. Two boxes
// of broad spheres apart prove the broad spheres apart, so Overlaps (which rejects by the broad
// spheres first) is false for the pair.
#include <array>
#include <cstdint>
#include <limits>

#include "platform/simfw/physics/ShapeGeometry.h"

namespace simfw::physics {

struct BroadBox {
  std::array<std::int64_t, 3> low;
  std::array<std::int64_t, 3> high;

  // A shape beyond +-2^60 raw, or with a negative broad radius, gets the box of everything: there
  // the differences and sums Overlaps forms may wrap.
  [[nodiscard]] static BroadBox Of(const WorldShape& shape) noexcept {
    constexpr std::int64_t kPlain = std::int64_t{1} << 60;
    const std::int64_t x = shape.center.x.raw;
    const std::int64_t y = shape.center.y.raw;
    const std::int64_t z = shape.center.z.raw;
    const std::int64_t r = shape.BroadRadius().raw;
    const auto plain = [](std::int64_t v) { return v >= -kPlain && v <= kPlain; };
    if (!(plain(x) && plain(y) && plain(z) && r >= 0 && r <= kPlain)) {
      return Everything();
    }
    return {{x - r, y - r, z - r}, {x + r, y + r, z + r}};
  }

  // How far Bounds reaches from a shape's centre on each axis. It is the same wherever the shape
  // stands, so a shape that only moves (a mover's capsule) works it out once and places it at each
  // centre: Bounds(shape) is Reach::Of(shape).At(shape.center).
  class Reach {
   public:
    [[nodiscard, gnu::always_inline]] static Reach Of(const WorldShape& shape) noexcept {
      const auto size = [](SimFixed v) { return v.raw >= 0 && v.raw <= kPlainBounds; };
      Reach r;
      switch (shape.kind) {
        case ColliderShape::Box:
          if (shape.rotation != SimQuaternion::kIdentity) return r;
          r.reach_ = shape.halfExtents;
          if (!(size(r.reach_.x) && size(r.reach_.y) && size(r.reach_.z))) return r;
          break;
        case ColliderShape::Capsule: {
          if (!(size(shape.radius) && size(shape.halfSegment))) return r;
          // The core's ends as the geometry places them.
          const SimVector3 axis = TurnedUp(shape.rotation, shape.halfSegment);
          r.reach_ = {SimFixed::Abs(axis.x) + shape.radius, SimFixed::Abs(axis.y) + shape.radius,
                      SimFixed::Abs(axis.z) + shape.radius};
          break;
        }
        case ColliderShape::Sphere:
          if (!size(shape.radius)) return r;
          r.reach_ = {shape.radius, shape.radius, shape.radius};
          break;
      }
      r.plain_ = Plain(r.reach_);
      return r;
    }

    // Whether Of(shape) stays as it is when the shape is only turned to `to`: a sphere's has no
    // rotation in it, and an upright capsule's core stays upright turned about the vertical.
    [[nodiscard]] static bool SameTurned(const WorldShape& shape, const SimQuaternion& to) noexcept {
      const auto upright = [](const SimQuaternion& q) { return q.x == SimFixed::kZero && q.z == SimFixed::kZero; };
      switch (shape.kind) {
        case ColliderShape::Capsule:
          return upright(shape.rotation) && upright(to);
        case ColliderShape::Box:
          return shape.rotation == to;
        case ColliderShape::Sphere:
          break;
      }
      return true;
    }

    // Bounds of the shape moved to center.
    [[nodiscard, gnu::always_inline]] BroadBox At(const SimVector3& center) const noexcept {
      if (!plain_ || !Plain(center)) return Everything();
      const SimVector3 low = center - reach_;
      const SimVector3 high = center + reach_;
      return {{low.x.raw, low.y.raw, low.z.raw}, {high.x.raw, high.y.raw, high.z.raw}};
    }

   private:
    SimVector3 reach_;
    bool plain_ = false;  // false: the box of everything, wherever the shape stands
  };

  // The box around the shape itself, tighter than Of: a sphere's or a capsule's core grown by its
  // radius, an upright box's own extent. Shapes whose bounds are apart are separated, exactly as
  // the geometry decides it: Overlaps is false and SeparatedBeyond(a, b, gap) holds for every
  // gap <= 0, since every point those tests measure from lies on a core inside its bounds. A turned
  // box, or a shape beyond +-2^50 raw or with a negative size, gets the box of everything.
  [[nodiscard]] static BroadBox Bounds(const WorldShape& shape) noexcept { return Reach::Of(shape).At(shape.center); }

  [[nodiscard]] bool Touches(const BroadBox& other) const noexcept {
    return low[0] <= other.high[0] && other.low[0] <= high[0] && low[1] <= other.high[1] && other.low[1] <= high[1] &&
           low[2] <= other.high[2] && other.low[2] <= high[2];
  }

  // The boxes share more than a face, an edge or a corner. Bounds that only touch hold shapes that
  // at most touch, as the geometry decides it: SeparatedBeyond(a, b, gap) holds for every gap < 0,
  // since every point those tests measure from lies on a core inside its bounds, and the cores'
  // boxes stand the radii apart. Nothing there to push a shape out of.
  [[nodiscard]] bool OverlapsInside(const BroadBox& other) const noexcept {
    return low[0] < other.high[0] && other.low[0] < high[0] && low[1] < other.high[1] && other.low[1] < high[1] &&
           low[2] < other.high[2] && other.low[2] < high[2];
  }

 private:
  static constexpr std::int64_t kPlainBounds = std::int64_t{1} << 50;  // Bounds' sums within this do not wrap

  [[nodiscard]] static constexpr bool Plain(const SimVector3& v) noexcept {
    return v.x.raw >= -kPlainBounds && v.x.raw <= kPlainBounds && v.y.raw >= -kPlainBounds && v.y.raw <= kPlainBounds &&
           v.z.raw >= -kPlainBounds && v.z.raw <= kPlainBounds;
  }

  [[nodiscard]] static constexpr BroadBox Everything() noexcept {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    return {{kLowest, kLowest, kLowest}, {kHighest, kHighest, kHighest}};
  }
};

}  // namespace simfw::physics

#pragma once
// Internal: the box around a shape's broad sphere, in raw coordinates: a cheap reject before an
// exact test. Two boxes apart prove the broad spheres apart, so Overlaps (which rejects by the
// broad spheres first) is false for the pair.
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
      constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
      constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
      return {{kLowest, kLowest, kLowest}, {kHighest, kHighest, kHighest}};
    }
    return {{x - r, y - r, z - r}, {x + r, y + r, z + r}};
  }

  [[nodiscard]] bool Touches(const BroadBox& other) const noexcept {
    return low[0] <= other.high[0] && other.low[0] <= high[0] && low[1] <= other.high[1] && other.low[1] <= high[1] &&
           low[2] <= other.high[2] && other.low[2] <= high[2];
  }
};

}  // namespace simfw::physics

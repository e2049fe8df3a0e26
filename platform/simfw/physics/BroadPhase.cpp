#include "platform/simfw/physics/BroadPhase.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace simfw::physics {
namespace {

// Within these bounds neither the interval ends nor the differences and sums Overlaps forms wrap,
// so disjoint intervals prove the broad spheres apart. A shape beyond them spans every interval.
constexpr std::int64_t kPlainRaw = std::int64_t{1} << 60;

bool Plain(std::int64_t coordinate, SimFixed radius) noexcept {
  return coordinate >= -kPlainRaw && coordinate <= kPlainRaw && radius.raw >= 0 && radius.raw <= kPlainRaw;
}

std::int64_t Along(const SimVector3& v, int axis) noexcept { return axis == 0 ? v.x.raw : axis == 1 ? v.y.raw : v.z.raw; }

}  // namespace

void BroadPhase::Build(std::span<const WorldShape> a, std::span<const WorldShape> b) noexcept {
  a = a.first(std::min(a.size(), kMaxShapes));
  b = b.first(std::min(b.size(), kMaxShapes));
  // The axis along which the centres spread most (the first of equals).
  int axis = 0;
  std::int64_t widest = -1;
  for (int candidate = 0; candidate < 3; ++candidate) {
    std::int64_t low = kPlainRaw;
    std::int64_t high = -kPlainRaw;
    for (const std::span<const WorldShape> set : {a, b}) {
      for (const WorldShape& shape : set) {
        const std::int64_t at = Along(shape.center, candidate);
        if (Plain(at, shape.BroadRadius())) {
          low = std::min(low, at);
          high = std::max(high, at);
        }
      }
    }
    if (high - low > widest) {
      widest = high - low;
      axis = candidate;
    }
  }
  count_ = 0;
  const auto add = [&](const WorldShape& shape, std::size_t item) {
    const std::int64_t at = Along(shape.center, axis);
    const SimFixed r = shape.BroadRadius();
    sorted_[count_++] = Plain(at, r) ? Extent{at - r.raw, at + r.raw, static_cast<std::uint32_t>(item)}
                                     : Extent{std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(), static_cast<std::uint32_t>(item)};
  };
  for (std::size_t i = 0; i < a.size(); ++i) add(a[i], i);
  for (std::size_t j = 0; j < b.size(); ++j) add(b[j], kMaxShapes + j);
  std::sort(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(count_),
            [](const Extent& x, const Extent& y) { return std::tie(x.low, x.item) < std::tie(y.low, y.item); });
}

}  // namespace simfw::physics

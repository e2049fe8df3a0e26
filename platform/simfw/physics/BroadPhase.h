#pragma once
// Internal: the pairs of two sets of shapes worth an exact overlap test. Each shape's broad sphere
// spans an interval on the axis along which the shapes' centres spread most; a sweep over the
// intervals in order pairs only the overlapping ones. Every pair whose broad spheres touch is among
// them (so Overlaps, which rejects by the broad spheres first, answers false for the rest).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/simfw/physics/ShapeGeometry.h"

namespace simfw::physics {

class BroadPhase {
 public:
  static constexpr std::size_t kMaxShapes = 256;  // per set; the rest are left out

  void Build(std::span<const WorldShape> a, std::span<const WorldShape> b) noexcept;

  // Calls pair(i, j) once for each candidate pair of a[i] and b[j], in no particular order.
  template <class Pair>
  void ForEachPair(Pair&& pair) noexcept {
    std::size_t openA = 0;
    std::size_t openB = 0;
    for (std::size_t k = 0; k < count_; ++k) {
      const Extent& e = sorted_[k];
      const bool inA = e.item < kMaxShapes;
      std::array<Extent, kMaxShapes>& others = inA ? openB_ : openA_;
      std::size_t& n = inA ? openB : openA;
      for (std::size_t i = 0; i < n;) {
        if (others[i].high < e.low) {  // ended before e begins: ends before every later one too
          others[i] = others[--n];
          continue;
        }
        if (inA) {
          pair(e.item, others[i].item - kMaxShapes);
        } else {
          pair(others[i].item, e.item - kMaxShapes);
        }
        ++i;
      }
      (inA ? openA_ : openB_)[inA ? openA++ : openB++] = e;
    }
  }

 private:
  struct Extent {
    std::int64_t low;
    std::int64_t high;
    std::uint32_t item;  // index in a, or kMaxShapes + index in b
  };

  std::array<Extent, 2 * kMaxShapes> sorted_{};  // by low, then item
  std::size_t count_ = 0;
  std::array<Extent, kMaxShapes> openA_{};  // the sweep's open intervals of each set
  std::array<Extent, kMaxShapes> openB_{};
};

}  // namespace simfw::physics

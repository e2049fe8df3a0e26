#pragma once
// Seeded shapes for sweeps of the geometry: centres and sizes on a coarse grid, so shapes often
// meet exactly and lie along one axis; turned or upright.
#include <cstdint>
#include <random>

#include "platform/simfw/physics/ShapeGeometry.h"

namespace simfw::testing {

class GridShapes {
 public:
  explicit GridShapes(std::uint64_t seed) : rng_(seed) {}

  [[nodiscard]] std::uint64_t Next() { return rng_(); }
  [[nodiscard]] SimFixed Coordinate() { return SimFixed::FromRaw(static_cast<std::int64_t>(rng_() % 33) * 16384 - 4 * 65536); }
  [[nodiscard]] SimVector3 Point() { return SimVector3{Coordinate(), Coordinate(), Coordinate()}; }
  [[nodiscard]] SimFixed Length() { return SimFixed::FromRaw(static_cast<std::int64_t>(rng_() % 12) * 16384); }
  [[nodiscard]] SimQuaternion Turn() {
    if (rng_() % 2 == 0) return SimQuaternion::kIdentity;
    const auto angle = [this]() { return SimFixed::FromInt(static_cast<std::int64_t>(rng_() % 360)); };
    return SimQuaternion::Euler(angle(), angle(), angle());
  }
  // kind 0: a sphere, 1: a capsule, otherwise a box (upright unless turnBoxes).
  [[nodiscard]] WorldShape Shape(std::uint64_t kind, bool turnBoxes = true) {
    switch (kind) {
      case 0: return WorldShape::Sphere(Point(), Length());
      case 1: return WorldShape::Capsule(Point(), Length(), Length() * 3, Turn());
      default: break;
    }
    const SimVector3 at = Point();
    const SimVector3 halfExtents{Length(), Length(), Length()};
    return WorldShape::Box(at, halfExtents, turnBoxes ? Turn() : SimQuaternion::kIdentity);
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace simfw::testing

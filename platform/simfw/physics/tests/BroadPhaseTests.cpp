/*
 * Checks a broad phase against brute force: CheckCandidates builds it from two shape lists,
 * tallies the pairs it reports and compares the tally with Overlaps run on the full cross product.
 * A reported pair that does not overlap is accepted there, since candidates are only a first cut.
 * One test feeds it hand-made edge cases; the other feeds it seeded random scenes and also uses
 * the returned count to bound how much gets through.
 */
#include "platform/simfw/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace simfw::physics {
namespace {

SimFixed F(double v) { return SimFixed::FromDouble(v); }
SimVector3 V(double x, double y, double z) { return {F(x), F(y), F(z)}; }
SimVector3 Raw(std::int64_t x, std::int64_t y, std::int64_t z) { return {SimFixed::FromRaw(x), SimFixed::FromRaw(y), SimFixed::FromRaw(z)}; }

// Every pair Overlaps accepts is a candidate, and no candidate comes twice; returns the candidates.
std::size_t CheckCandidates(const std::vector<WorldShape>& a, const std::vector<WorldShape>& b, const std::string& name) {
  BroadPhase broad;
  broad.Build(a, b);
  // One counter per pair, row by row: pair (i, j) sits at i * b.size() + j, so with 5 shapes in b
  // the pair (2, 3) is counted at 13. A count, unlike a flag, shows a pair reported twice.
  std::vector<int> seen(a.size() * b.size(), 0);
  std::size_t candidates = 0;
  broad.ForEachPair([&](std::size_t i, std::size_t j) {
    ++seen[i * b.size() + j];
    ++candidates;
  });
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      const int times = seen[i * b.size() + j];
      EXPECT_LE(times, 1) << name << ": pair " << i << ", " << j << " twice";
      if (Overlaps(a[i], b[j])) {
        EXPECT_EQ(times, 1) << name << ": overlapping pair " << i << ", " << j << " missed";
      }
    }
  }
  return candidates;
}

TEST(BroadPhase, EdgeCasesKeepEveryOverlappingPair) {
  // At the ends of the raw range 64-bit differences wrap: going from kTop - 10 to -kTop + 5, a
  // wrapping subtraction gives 17, though the plain values are almost the whole range apart.
  constexpr std::int64_t kTop = INT64_MAX;
  const struct {
    std::string name;
    std::vector<WorldShape> a, b;
  } cases[] = {
      {"empty", {}, {WorldShape::Sphere(V(0, 0, 0), F(1))}},
      {"touching on the axis", {WorldShape::Sphere(V(0, 0, 0), F(1))}, {WorldShape::Sphere(V(2, 0, 0), F(1)), WorldShape::Box(V(-2, 0, 0), V(1, 0, 0))}},
      {"one raw apart", {WorldShape::Sphere(Raw(0, 0, 0), SimFixed::FromRaw(100))}, {WorldShape::Sphere(Raw(201, 0, 0), SimFixed::FromRaw(100))}},
      {"same interval, apart across it",
       {WorldShape::Sphere(V(0, 0, 0), F(1)), WorldShape::Sphere(V(9, 0, 0), F(1))},
       {WorldShape::Sphere(V(0, 0, 5), F(1)), WorldShape::Capsule(V(0, 0, 1.5), F(0.5), F(3))}},
      {"coordinates that wrap",
       {WorldShape::Sphere(Raw(kTop - 10, 0, 0), F(1)), WorldShape::Box(Raw(-kTop, 0, 0), V(1, 1, 1))},
       {WorldShape::Sphere(Raw(-kTop + 5, 0, 0), F(1)), WorldShape::Sphere(Raw(kTop, 0, 0), F(1)), WorldShape::Sphere(V(0, 0, 0), F(1))}},
      {"radii that wrap or are negative",
       {WorldShape::Sphere(V(0, 0, 0), SimFixed::FromRaw(kTop)), WorldShape::Sphere(V(3, 0, 0), F(-1))},
       {WorldShape::Sphere(V(100, 0, 0), F(1)), WorldShape::Sphere(V(3, 0, 0), F(2))}},
  };
  for (const auto& c : cases) CheckCandidates(c.a, c.b, c.name);
}

TEST(BroadPhase, SeededScenesKeepEveryOverlappingPairAndPruneSpreadOnes) {
  std::mt19937_64 rng(20261227);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  for (int scene = 0; scene < 300; ++scene) {
    const double spread = scene % 3 == 0 ? 2 : 30;  // crowded or spread out
    const auto shape = [&] {
      const SimVector3 at = V(uniform(-spread, spread), uniform(-spread / 4, spread / 4), uniform(-spread, spread));
      const SimQuaternion turn = SimQuaternion::Euler(F(uniform(0, 360)), F(uniform(0, 360)), F(uniform(0, 360)));
      switch (rng() % 3) {
        case 0:
          return WorldShape::Sphere(at, F(uniform(0, 2)));
        case 1:
          return WorldShape::Box(at, V(uniform(0, 3), uniform(0, 1), uniform(0, 3)), turn);
        default:
          return WorldShape::Capsule(at, F(uniform(0.1, 0.5)), F(uniform(1, 3)), turn);
      }
    };
    // Sizes run from 0 to 39, so an empty side can come up here too.
    std::vector<WorldShape> a(rng() % 40);
    std::vector<WorldShape> b(rng() % 40);
    for (WorldShape& s : a) s = shape();
    for (WorldShape& s : b) s = shape();
    const std::size_t candidates = CheckCandidates(a, b, "scene " + std::to_string(scene));
    // Pruning is asked only of spread scenes with enough pairs for a ratio to mean something. With
    // 20 by 20 shapes there are 400 pairs and 400 / 3 rounds down to 133, so at most 132
    // candidates pass.
    if (spread > 10 && a.size() * b.size() >= 400) {
      EXPECT_LT(candidates, a.size() * b.size() / 3) << "scene " << scene << ": spread shapes are mostly pruned";
    }
  }
}

}  // namespace
}  // namespace simfw::physics

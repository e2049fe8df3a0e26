/*
 * Checks the boxes that cheaply rule out pairs of shapes against the exact shape tests, which have
 * the last word: a box may let a separated pair through, but must not reject one that meets. Boxes
 * from Of are held against Overlaps, those from Bounds also against SeparatedBeyond and Separate,
 * and a Reach against the box it should place. Tables of hand-made cases pin the limits down to
 * one raw step, and seeded sweeps look for what the tables miss. The sweeps also count their
 * outcomes, since a box that covered everything would otherwise pass.
 */
#include "platform/simfw/physics/BroadBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/simfw/physics/tests/GridShapes.h"

namespace simfw::physics {
namespace {

SimFixed F(double v) { return SimFixed::FromDouble(v); }
SimVector3 V(double x, double y, double z) { return {F(x), F(y), F(z)}; }
// Takes raw steps directly, for coordinates near the ends of the 64-bit range that a double cannot
// hold exactly.
SimVector3 Raw(std::int64_t x, std::int64_t y, std::int64_t z) {
  return {SimFixed::FromRaw(x), SimFixed::FromRaw(y), SimFixed::FromRaw(z)};
}

// Every pair of a and b that Overlaps accepts has touching boxes; returns how many pairs' boxes touch.
std::size_t CheckBoxes(const std::vector<WorldShape>& a, const std::vector<WorldShape>& b, const std::string& name) {
  std::size_t touching = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      const bool touches = BroadBox::Of(a[i]).Touches(BroadBox::Of(b[j]));
      // The answer must not depend on which shape asks.
      EXPECT_EQ(touches, BroadBox::Of(b[j]).Touches(BroadBox::Of(a[i]))) << name << ": " << i << ", " << j;
      // The rule goes one way only: touching boxes around shapes that do not overlap are allowed
      // and merely counted.
      if (Overlaps(a[i], b[j])) {
        EXPECT_TRUE(touches) << name << ": overlapping pair " << i << ", " << j << " rejected";
      }
      touching += touches ? 1 : 0;
    }
  }
  return touching;
}

TEST(BroadBox, EdgeCasesNeverRejectAnOverlappingPair) {
  constexpr std::int64_t kTop = INT64_MAX;
  // The cases sit on the limits. Radii of 100 raw with centres 201 raw apart leave a gap of one
  // raw. On the diagonal each axis differs by 1.9, less than the radii's sum of 2, while the
  // centres are about 3.29 apart. Near kTop, adding a radius of 65536 raw leaves the 64-bit range.
  const struct {
    std::string name;
    std::vector<WorldShape> a, b;
  } cases[] = {
      {"touching on an axis",
       {WorldShape::Sphere(V(0, 0, 0), F(1))},
       {WorldShape::Sphere(V(2, 0, 0), F(1)), WorldShape::Box(V(0, -2, 0), V(1, 0, 0)), WorldShape::Sphere(V(0, 0, -2), F(1))}},
      {"one raw apart",
       {WorldShape::Sphere(Raw(0, 0, 0), SimFixed::FromRaw(100))},
       {WorldShape::Sphere(Raw(201, 0, 0), SimFixed::FromRaw(100))}},
      {"boxes touching, spheres apart (diagonal)",
       {WorldShape::Sphere(V(0, 0, 0), F(1))},
       {WorldShape::Sphere(V(1.9, 1.9, 1.9), F(1))}},
      {"coordinates that wrap",
       {WorldShape::Sphere(Raw(kTop - 10, 0, 0), F(1)), WorldShape::Box(Raw(-kTop, 0, 0), V(1, 1, 1))},
       {WorldShape::Sphere(Raw(-kTop + 5, 0, 0), F(1)), WorldShape::Sphere(Raw(kTop, 0, 0), F(1)),
        WorldShape::Sphere(Raw(0, kTop, 0), F(1)), WorldShape::Sphere(V(0, 0, 0), F(1))}},
      {"radii that wrap or are negative",
       {WorldShape::Sphere(V(0, 0, 0), SimFixed::FromRaw(kTop)), WorldShape::Sphere(V(3, 0, 0), F(-1))},
       {WorldShape::Sphere(V(100, 0, 0), F(1)), WorldShape::Sphere(V(3, 0, 0), F(2))}},
  };
  // The returned count is not used: these cases check only that no overlapping pair is rejected,
  // and the seeded scenes check how many pairs are.
  for (const auto& c : cases) CheckBoxes(c.a, c.b, c.name);
}

TEST(BroadBox, SeededScenesNeverRejectAnOverlappingPairAndRejectMostSpreadOnes) {
  // The seed repeats the scenes for one build, but the distribution's algorithm and the order in
  // which the arguments below draw are left to the library and the compiler, so another toolchain
  // may see other scenes.
  std::mt19937_64 rng(20261227);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  for (int scene = 0; scene < 300; ++scene) {
    // Every third scene is crowded, within 2 units on x and z and 0.5 on y, so that many pairs
    // really overlap. The others reach 30 and 7.5 units.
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
          // The height starts at 1 and the radius ends at 0.5, so a capsule is not drawn shorter
          // than its two caps.
          return WorldShape::Capsule(at, F(uniform(0.1, 0.5)), F(uniform(1, 3)), turn);
      }
    };
    // Sizes run from 0 to 39. An empty list gives no pairs and passes.
    std::vector<WorldShape> a(rng() % 40);
    std::vector<WorldShape> b(rng() % 40);
    for (WorldShape& s : a) s = shape();
    for (WorldShape& s : b) s = shape();
    const std::size_t touching = CheckBoxes(a, b, "scene " + std::to_string(scene));
    // Small scenes are left out because a few chance contacts would upset the share. With 20
    // shapes on each side, 400 pairs, fewer than 80 may touch.
    if (spread > 10 && a.size() * b.size() >= 400) {
      EXPECT_LT(touching, a.size() * b.size() / 5) << "scene " << scene << ": spread shapes are mostly rejected";
    }
  }
}

// Pairs whose bounds are apart must be separated as the exact tests decide it: no overlap, and
// apart for the gaps the push-outs and the ground probe ask about; returns how many pairs the
// bounds reject.
std::size_t CheckBounds(const WorldShape& a, const WorldShape& b, const std::string& name) {
  const bool touches = BroadBox::Bounds(a).Touches(BroadBox::Bounds(b));
  EXPECT_EQ(touches, BroadBox::Bounds(b).Touches(BroadBox::Bounds(a))) << name;
  // Only bounds that are apart promise anything; when they touch, the shapes may or may not meet,
  // so nothing is asserted.
  if (!touches) {
    EXPECT_FALSE(Overlaps(a, b)) << name;
    EXPECT_FALSE(Overlaps(b, a)) << name;
    EXPECT_TRUE(SeparatedBeyond(a, b, SimFixed::kZero)) << name;
    EXPECT_TRUE(SeparatedBeyond(a, b, -SimFixed::kEpsilon)) << name;
    // Strictly above zero: even a gap of one raw between the bounds must survive the rounding of
    // the exact distance.
    EXPECT_GT(Separate(a, b).distance, SimFixed::kZero) << name;
  }
  return touches ? 0 : 1;
}

TEST(BroadBox, BoundsApartProveTheShapesSeparated) {
  // One step of the fixed-point format, which a double holds exactly, so adding it moves a
  // coordinate to the next value.
  const double raw = 1.0 / 65536;
  const SimQuaternion turn = SimQuaternion::Euler(F(20), F(45), F(70));
  // A quarter turn about Z lays the capsule's long axis along X: with height 3 its ends are at x =
  // -1.5 and 1.5, the latter meeting the near face of a box centred at 2 with half extent 0.5.
  const SimQuaternion lying = SimQuaternion::Euler(F(0), F(0), F(90));
  const WorldShape ground = WorldShape::Box(V(0, -0.5, 0), V(25, 0.5, 35));
  // The flag apart is what the bounds should say, not the shapes. The standing capsule's foot is
  // at 0.9 - 0.9 = 0, the ground's top, so the bounds touch; one raw higher they are apart. The
  // sphere near the corner is about 0.87 from it with radius 0.5, yet the bounds meet at (1, 1,
  // 1). In the three "everything" cases the bounds reject nothing, however far the shapes are from
  // each other.
  const struct {
    std::string name;
    WorldShape a, b;
    bool apart;
  } cases[] = {
      {"capsule standing on the ground", WorldShape::Capsule(V(3, 0.9, 2), F(0.3), F(1.8)), ground, false},
      {"capsule a raw above the ground", WorldShape::Capsule(V(3, 0.9 + raw, 2), F(0.3), F(1.8)), ground, true},
      {"sphere a raw beside a capsule", WorldShape::Sphere(V(1.5 + raw, 0, 0), F(0.5)), WorldShape::Capsule(V(0, 0, 0), F(1), F(4)), true},
      {"lying capsule's end at a box", WorldShape::Capsule(V(0, 0, 0), F(0.2), F(3), lying), WorldShape::Box(V(2, 0, 0), V(0.5, 0.5, 0.5)), false},
      {"lying capsule's end a raw from a box", WorldShape::Capsule(V(-raw, 0, 0), F(0.2), F(3), lying), WorldShape::Box(V(2, 0, 0), V(0.5, 0.5, 0.5)), true},
      {"upright boxes a raw apart", WorldShape::Box(V(0, 0, 0), V(1, 1, 1)), WorldShape::Box(V(2 + raw, 0, 0), V(1, 1, 1)), true},
      {"sphere near the corner of a box", WorldShape::Sphere(V(1.5, 1.5, 1.5), F(0.5)), WorldShape::Box(V(0, 0, 0), V(1, 1, 1)), false},
      {"turned box: everything", WorldShape::Sphere(V(9, 0, 0), F(0.5)), WorldShape::Box(V(0, 0, 0), V(1, 1, 1), turn), false},
      {"negative radius: everything", WorldShape::Sphere(V(9, 0, 0), F(-1)), WorldShape::Sphere(V(0, 0, 0), F(1)), false},
      {"beyond plain range: everything", WorldShape::Sphere(Raw(std::int64_t{1} << 52, 0, 0), F(1)), WorldShape::Sphere(V(0, 0, 0), F(1)), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckBounds(c.a, c.b, c.name), c.apart ? 1u : 0u) << c.name;
  }

  testing::GridShapes shapes(20261228);
  std::size_t rejected = 0;
  constexpr int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) {
    const WorldShape a = shapes.Shape(shapes.Next() % 3, false);  // a box of a body's: upright
    const WorldShape b = shapes.Shape(shapes.Next() % 3);
    rejected += CheckBounds(a, b, "sweep " + std::to_string(i));
  }
  // At least 5001 of the 20000 pairs must be rejected, so bounds that degrade to covering
  // everything fail here although each single check would pass.
  EXPECT_GT(rejected, kPairs / 4u) << "the bounds reject a good share of the spread pairs";
}

// The push-out skips blockers whose bounds only touch its shape's: there must be nothing to push,
// no separation below zero, whichever shapes meet at a face, an edge or a corner of their bounds.
TEST(BroadBox, BoundsThatOnlyTouchLeaveNothingToPushOutOf) {
  // Returns 1 only for bounds that meet without sharing any inside, the case this test is about.
  // Bounds that are fully apart are checked too but count as 0.
  const auto check = [](const WorldShape& a, const WorldShape& b, const std::string& name) {
    const BroadBox ba = BroadBox::Bounds(a);
    const BroadBox bb = BroadBox::Bounds(b);
    EXPECT_EQ(ba.OverlapsInside(bb), bb.OverlapsInside(ba)) << name;
    // Bounds that share some inside may hold shapes to push apart, so no claim is made about them.
    if (ba.OverlapsInside(bb)) {
      return 0;
    }
    EXPECT_TRUE(SeparatedBeyond(a, b, -SimFixed::kEpsilon)) << name;
    // Zero is allowed here, unlike in CheckBounds, because shapes that just touch are separated by
    // exactly nothing.
    EXPECT_GE(Separate(a, b).distance, SimFixed::kZero) << name;
    return ba.Touches(bb) ? 1 : 0;
  };
  const WorldShape ground = WorldShape::Box(V(0, -0.5, 0), V(25, 0.5, 35));
  const SimQuaternion lying = SimQuaternion::Euler(F(0), F(0), F(90));
  // Each contact is exact in raw steps: the capsule at the wall has its side at 1.3 - 0.3 = 1, the
  // box's face, and the sphere on the edge reaches 1 on both x and y. Lowering the standing
  // capsule by one raw makes the bounds share some inside, so that case expects false.
  const struct {
    std::string name;
    WorldShape a, b;
    bool onlyTouching;
  } cases[] = {
      {"capsule standing on the ground", WorldShape::Capsule(V(3, 0.9, 2), F(0.3), F(1.8)), ground, true},
      {"capsule a raw into the ground", WorldShape::Capsule(V(3, 0.9 - 1.0 / 65536, 2), F(0.3), F(1.8)), ground, false},
      {"capsule at a wall's face", WorldShape::Capsule(V(1.3, 1, 0), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), V(1, 1, 1)), true},
      {"sphere on a box's edge", WorldShape::Sphere(V(1.5, 1.5, 0), F(0.5)), WorldShape::Box(V(0, 0, 0), V(1, 1, 1)), true},
      {"lying capsule's end at a box", WorldShape::Capsule(V(0, 0, 0), F(0.2), F(3), lying), WorldShape::Box(V(2, 0, 0), V(0.5, 0.5, 0.5)), true},
      {"spheres side by side", WorldShape::Sphere(V(0, 0, 0), F(0.5)), WorldShape::Sphere(V(1, 0, 0), F(0.5)), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check(c.a, c.b, c.name), c.onlyTouching ? 1 : 0) << c.name;
  }

  testing::GridShapes shapes(20261229);
  int onlyTouching = 0;
  constexpr int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) {
    const WorldShape a = shapes.Shape(shapes.Next() % 3, false);  // what moves; a box of a body's: upright
    const WorldShape b = shapes.Shape(shapes.Next() % 3);
    onlyTouching += check(a, b, "sweep " + std::to_string(i));
  }
  // More than 200 of the 20000 pairs must only touch, or the sweep would hardly exercise the case.
  EXPECT_GT(onlyTouching, kPairs / 100) << "the grid makes many bounds meet at a face, an edge or a corner";
}

// A mover works its capsule's reach out once and places it at each centre it moves to: the box must
// be the centre grown by the shape's own reach on each axis, or the box of everything for a shape or
// a centre outside the plain range.
TEST(BroadBoxReach, PlacedAtACentreIsTheCentreGrownByTheShapesReach) {
  // The last raw coordinate that still counts as plain, on either side of zero: 2^50 raw is 2^34
  // world units.
  constexpr std::int64_t kEdge = std::int64_t{1} << 50;
  constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
  const SimQuaternion turn = SimQuaternion::Euler(F(20), F(45), F(70));
  const SimQuaternion heading = SimQuaternion::Euler(F(0), F(30), F(0));
  // No value stands for the box of everything in the table below.
  const std::optional<SimVector3> everything;
  // The reach is half the size on each axis: a capsule of radius 0.3 and height 1.8 gives (0.3,
  // 0.9, 0.3), and a heading about Y does not change it. In the last case the radius is just at
  // the limit, but half the height is one unit more than kEdge, so the capsule falls outside.
  const struct {
    std::string name;
    WorldShape shape;
    std::optional<SimVector3> reach;
  } shapes[] = {
      {"upright capsule", WorldShape::Capsule(V(3, 0.9, 2), F(0.3), F(1.8)), V(0.3, 0.9, 0.3)},
      {"capsule on a heading", WorldShape::Capsule(V(3, 0.9, 2), F(0.3), F(1.8), heading), V(0.3, 0.9, 0.3)},
      {"sphere", WorldShape::Sphere(V(1, 2, 3), F(0.5)), V(0.5, 0.5, 0.5)},
      {"upright box", WorldShape::Box(V(0, -0.5, 0), V(25, 0.5, 35)), V(25, 0.5, 35)},
      {"turned box", WorldShape::Box(V(0, 0, 0), V(1, 1, 1), turn), everything},
      {"negative radius", WorldShape::Sphere(V(0, 0, 0), F(-1)), everything},
      {"box wider than the plain range", WorldShape::Box(V(0, 0, 0), Raw(kEdge + 1, 1, 1)), everything},
      {"capsule reaching past the plain range",
       WorldShape::Capsule(V(0, 0, 0), SimFixed::FromRaw(kEdge), SimFixed::FromRaw(2 * kEdge + 2 * SimFixed::kOneRaw)),
       everything},
  };
  // The limit itself is still plain in both directions and one raw beyond it is not. A single
  // coordinate outside is enough to lose the whole box.
  const struct {
    SimVector3 at;
    bool plain;
  } centres[] = {{V(0, 0, 0), true},          {V(-7.25, 0.9, 31), true},     {Raw(kEdge, -kEdge, 0), true},
                 {Raw(0, kEdge + 1, 0), false}, {Raw(0, 0, -kEdge - 1), false}, {Raw(kLowest, 0, 0), false}};
  for (const auto& s : shapes) {
    // Made once and placed at all six centres, so the centre the shape was built with must have no
    // influence on the result.
    const BroadBox::Reach reach = BroadBox::Reach::Of(s.shape);
    for (const auto& c : centres) {
      const BroadBox placed = reach.At(c.at);
      // Expect the box of everything unless both the shape and the centre are plain.
      std::array<std::int64_t, 3> low{kLowest, kLowest, kLowest};
      std::array<std::int64_t, 3> high{kHighest, kHighest, kHighest};
      if (s.reach && c.plain) {
        // Cannot overflow: a plain centre is within 2^50 raw and the reaches in the table are far
        // smaller.
        low = {c.at.x.raw - s.reach->x.raw, c.at.y.raw - s.reach->y.raw, c.at.z.raw - s.reach->z.raw};
        high = {c.at.x.raw + s.reach->x.raw, c.at.y.raw + s.reach->y.raw, c.at.z.raw + s.reach->z.raw};
      }
      const std::string where = s.name + " at " + std::to_string(c.at.x.raw) + ", " + std::to_string(c.at.y.raw) +
                                ", " + std::to_string(c.at.z.raw);
      EXPECT_EQ(placed.low, low) << where;
      EXPECT_EQ(placed.high, high) << where;
    }
  }
}

// A kept reach stands for a shape turned anew only when the turn leaves it as it was: for every kind
// and pair of rotations SameTurned answers true for, the reach of the turned shape places the same box.
TEST(BroadBoxReach, SameTurnedOnlyWhereTheTurnedShapesReachIsTheSame) {
  // The first three turn about Y at most and keep a capsule upright; the other three tilt it.
  const SimQuaternion rotations[] = {
      SimQuaternion::kIdentity,          SimQuaternion::Euler(F(0), F(30), F(0)),  SimQuaternion::Euler(F(0), F(-140), F(0)),
      SimQuaternion::Euler(F(10), F(30), F(0)), SimQuaternion::Euler(F(0), F(0), F(90)), SimQuaternion::Euler(F(20), F(45), F(70)),
  };
  const SimVector3 at = V(3, 0.9, 2);
  int kept = 0;
  int remade = 0;
  // Pairs each rotation with all six, itself included, in both directions: 36 pairs for each kind
  // of shape.
  for (const SimQuaternion& from : rotations) {
    for (const SimQuaternion& to : rotations) {
      const WorldShape shapes[][2] = {
          {WorldShape::Capsule(at, F(0.3), F(1.8), from), WorldShape::Capsule(at, F(0.3), F(1.8), to)},
          {WorldShape::Box(at, V(1, 0.5, 2), from), WorldShape::Box(at, V(1, 0.5, 2), to)},
          {WorldShape::Sphere(at, F(0.5)), WorldShape::Sphere(at, F(0.5))},
      };
      for (const auto& [was, turned] : shapes) {
        const BroadBox before = BroadBox::Reach::Of(was).At(at);
        const BroadBox after = BroadBox::Reach::Of(turned).At(at);
        const bool same = before.low == after.low && before.high == after.high;
        // A yes must mean the same box. A no is accepted even where the boxes agree, since making
        // the reach anew still gives a correct one.
        if (BroadBox::Reach::SameTurned(was, to)) {
          EXPECT_TRUE(same) << "kind " << static_cast<int>(was.kind) << " turned from " << from.y.raw << " to " << to.y.raw;
          ++kept;
        } else {
          ++remade;
        }
      }
    }
  }
  // One kind of shape supplies only 36 pairs, so passing 36 here, and again for the remade ones,
  // takes answers from more than one kind.
  EXPECT_GT(kept, 36) << "spheres, boxes kept at one rotation and upright capsules on any heading";
  EXPECT_GT(remade, 36) << "tilted capsules and boxes turned anew";
}

}  // namespace
}  // namespace simfw::physics

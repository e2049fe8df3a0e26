/*
 * Checks segment casts, overlap tests, separations and their shortcuts for spheres, boxes and
 * capsules in fixed-point arithmetic. The first tests compare with answers worked out by hand,
 * allowing a few raws of rounding where a distance, point or normal is measured. The later ones
 * take a plain computation as the yardstick and ask for equality to the raw, on hand-picked edge
 * cases and then on long generated sweeps. Table rows and sweep steps carry a name or their
 * operands into the failure message, so a failing case can be found again.
 */
#include "platform/simfw/physics/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/simfw/physics/tests/GridShapes.h"

namespace simfw {
namespace {

// A raw is 1/65536, so 0.5 is exact but 0.3 would be 19660.8 raws and gets rounded. Cases that
// must touch exactly therefore use values that fit or are given as raws.
SimFixed F(double v) { return SimFixed::FromDouble(v); }
SimVector3 V(double x, double y, double z) { return {F(x), F(y), F(z)}; }

// The shared shapes sit at the origin and reach 1 along x, except the turned box, whose corners
// point along x and z and reach 1.41421356. The capsule's height of 4 includes its caps, so it
// ends at y -2 and 2.
const WorldShape kSphere = WorldShape::Sphere(V(0, 0, 0), F(1));
const WorldShape kBox = WorldShape::Box(V(0, 0, 0), V(1, 1, 1));
const WorldShape kCapsule = WorldShape::Capsule(V(0, 0, 0), F(1), F(4));  // core from y -1 to 1
const WorldShape kTurnedBox = WorldShape::Box(V(0, 0, 0), V(1, 1, 1), SimQuaternion::Euler(F(0), F(45), F(0)));

struct CastCase {
  std::string name;
  WorldShape shape;
  SimVector3 from, to;
  std::optional<double> fraction;  // nullopt: miss
  SimVector3 normal;
};

TEST(ShapeGeometry, LineCastAgainstEachShape) {
  // Fractions run from the start to the end of the segment: from x -3 to 3 the surface at -1 is
  // met after 2 of 6 units, so 1/3. A touch counts as a hit, and a start inside gives fraction 0
  // with the normal against the direction of travel. The turned box's face lies at x =
  // -(1.41421356 - 0.2) when z is 0.2. Along the capsule's axis at x 0.6, the cap is met 0.8 below
  // the core's end, at y -1.8.
  const std::vector<CastCase> cases = {
      {"sphere hit", kSphere, V(-3, 0, 0), V(3, 0, 0), 1.0 / 3, V(-1, 0, 0)},
      {"sphere miss", kSphere, V(-3, 2, 0), V(3, 2, 0), std::nullopt, {}},
      {"sphere touching", kSphere, V(-3, 1, 0), V(3, 1, 0), 0.5, V(0, 1, 0)},
      {"sphere inside", kSphere, V(0, 0.5, 0), V(3, 0.5, 0), 0.0, V(-1, 0, 0)},
      {"sphere short of it", kSphere, V(-3, 0, 0), V(-1.5, 0, 0), std::nullopt, {}},
      {"sphere moving away", kSphere, V(-3, 0, 0), V(-6, 0, 0), std::nullopt, {}},
      {"box hit", kBox, V(-3, 0.5, 0), V(3, 0.5, 0), 1.0 / 3, V(-1, 0, 0)},
      {"box hit from above", kBox, V(0.2, 5, 0.3), V(0.2, -5, 0.3), 0.4, V(0, 1, 0)},
      {"box miss", kBox, V(-3, 0, 2), V(3, 0, 2), std::nullopt, {}},
      {"box touching a face", kBox, V(-3, 1, 0), V(3, 1, 0), 1.0 / 3, V(-1, 0, 0)},
      {"box touching an edge", kBox, V(-3, 1, 1), V(3, 1, 1), 1.0 / 3, V(-1, 0, 0)},
      {"box inside", kBox, V(0, 0, 0), V(0, 0, 3), 0.0, V(0, 0, -1)},
      {"box parallel outside", kBox, V(-3, 1.5, 0), V(3, 1.5, 0), std::nullopt, {}},
      {"turned box face", kTurnedBox, V(-3, 0, 0.2), V(3, 0, 0.2), (3 + 0.2 - 1.41421356) / 6, V(-0.70710678, 0, 0.70710678)},
      {"capsule side hit", kCapsule, V(-3, 0.5, 0), V(3, 0.5, 0), 1.0 / 3, V(-1, 0, 0)},
      {"capsule cap hit", kCapsule, V(0, 5, 0), V(0, -5, 0), 0.3, V(0, 1, 0)},
      {"capsule miss", kCapsule, V(-3, 0, 1.5), V(3, 0, 1.5), std::nullopt, {}},
      {"capsule touching the side", kCapsule, V(-3, 0, 1), V(3, 0, 1), 0.5, V(0, 0, 1)},
      {"capsule inside", kCapsule, V(0, 1.5, 0), V(0, 1.5, 3), 0.0, V(0, 0, -1)},
      {"capsule parallel to its axis", kCapsule, V(0.6, -5, 0), V(0.6, 5, 0), (5 - 1 - 0.8) / 10, V(0.6, -0.8, 0)},
      {"capsule parallel outside", kCapsule, V(1.2, -5, 0), V(1.2, 5, 0), std::nullopt, {}},
  };
  for (const CastCase& c : cases) {
    const std::optional<SegmentHit> hit = CastSegment(c.shape, c.from, c.to);
    // Has to stop the test on a mismatch, because the lines below dereference both optionals once
    // a hit is found.
    ASSERT_EQ(hit.has_value(), c.fraction.has_value()) << c.name;
    if (!hit) {
      continue;
    }
    EXPECT_NEAR(static_cast<double>(hit->fraction) / static_cast<double>(kFractionOne), *c.fraction, 1e-4) << c.name;
    const SimVector3 n = hit->normal - c.normal;
    // The three errors are added up, so 8 raws, about 0.00012, is the budget for the whole normal.
    EXPECT_LE(SimFixed::Abs(n.x).raw + SimFixed::Abs(n.y).raw + SimFixed::Abs(n.z).raw, 8) << c.name;
    // The fraction is rounded before it is scaled by the segment: F(1.0 / 3) is a third of a raw
    // short, which grows to 2 raws over 6 units. The limit of 8 raws below leaves room for that.
    const SimVector3 expectedPoint = c.from + (c.to - c.from) * F(*c.fraction);
    EXPECT_LE(SimVector3::Distance(hit->point, expectedPoint).raw, 8) << c.name;
  }
}

struct OverlapCase {
  std::string name;
  WorldShape query;
  WorldShape shape;
  bool overlaps;
};

TEST(ShapeGeometry, SphereAndBoxOverlapAgainstEachShape) {
  const auto ball = [](double x, double y, double z, double r) { return WorldShape::Sphere(V(x, y, z), F(r)); };
  const auto cube = [](double x, double y, double z, double h) { return WorldShape::Box(V(x, y, z), V(h, h, h)); };
  // Touching counts as overlapping. The corner misses are cases that bounding boxes alone would
  // call hits: a ball at (1.8, 1.8) is 0.8 from the box on each axis but 1.13 from its edge, more
  // than its radius of 1. Against the turned box, the ball at (1.3, 0, 1.3) is 1.3 * 1.41421356 -
  // 1 = 0.84 from the face, so radius 0.8 misses and 0.9 hits. The cube's face at 2.45 - 1 = 1.45
  // clears the turned corner at 1.414, while 2.4 - 1.1 = 1.3 does not.
  const std::vector<OverlapCase> cases = {
      {"sphere-sphere hit", ball(1.5, 0, 0, 1), kSphere, true},
      {"sphere-sphere miss", ball(2.5, 0, 0, 1), kSphere, false},
      {"sphere-sphere touching", ball(2, 0, 0, 1), kSphere, true},
      {"sphere-sphere inside", ball(0.1, 0, 0, 0.2), kSphere, true},
      {"sphere-box hit", ball(1.5, 0, 0, 1), kBox, true},
      {"sphere-box miss past a corner", ball(1.8, 1.8, 0, 1), kBox, false},
      {"sphere-box touching a face", ball(0, 0, -2, 1), kBox, true},
      {"sphere-box inside", ball(0.5, 0.5, 0.5, 0.1), kBox, true},
      {"sphere-turned box miss", ball(1.3, 0, 1.3, 0.8), kTurnedBox, false},
      {"sphere-turned box hit", ball(1.3, 0, 1.3, 0.9), kTurnedBox, true},
      {"sphere-capsule hit", ball(0, 2.5, 0, 1), kCapsule, true},
      {"sphere-capsule miss", ball(2.1, 0.5, 0, 1), kCapsule, false},
      {"sphere-capsule touching the side", ball(2, 0.7, 0, 1), kCapsule, true},
      {"sphere-capsule inside", ball(0, -1.5, 0, 0.2), kCapsule, true},
      {"box-sphere hit", cube(1.5, 0, 0, 1), kSphere, true},
      {"box-sphere miss past a corner", cube(1.8, 1.8, 0, 1), kSphere, false},
      {"box-sphere touching", cube(2, 0, 0, 1), kSphere, true},
      {"box-sphere inside", cube(0, 0, 0, 0.2), kSphere, true},
      {"box-box hit", cube(1.5, 1.5, 1.5, 1), kBox, true},
      {"box-box miss", cube(2.5, 0, 0, 1), kBox, false},
      {"box-box touching faces", cube(2, 0, 0, 1), kBox, true},
      {"box-box inside", cube(0.2, 0, 0, 0.5), kBox, true},
      {"box-box parallel faces apart", cube(0, 2.01, 0, 1), kBox, false},
      {"box-turned box edge gap", cube(2.45, 0, 0, 1), kTurnedBox, false},
      {"box-turned box edge hit", cube(2.4, 0, 0, 1.1), kTurnedBox, true},
      {"box-capsule hit", cube(0, 2.5, 0, 1), kCapsule, true},
      {"box-capsule miss", cube(2.5, 0, 0, 0.4), kCapsule, false},
      {"box-capsule touching", cube(2, 0, 0, 1), kCapsule, true},
      {"box-capsule inside", cube(0, 0, 0, 0.3), kCapsule, true},
      {"capsule-box lying across", WorldShape::Capsule(V(0, 1.4, 0), F(0.5), F(6), SimQuaternion::Euler(F(0), F(0), F(90))), kBox, true},
      {"capsule-capsule crossed miss", WorldShape::Capsule(V(0, 0, 2.1), F(1), F(6), SimQuaternion::Euler(F(0), F(0), F(90))), kCapsule, false},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(Overlaps(c.query, c.shape), c.overlaps) << c.name;
    // The answer must not depend on the argument order, so this covers the swapped pairings
    // without rows of their own.
    EXPECT_EQ(Overlaps(c.shape, c.query), c.overlaps) << c.name << " (swapped)";
  }
}

TEST(ShapeGeometry, SeparationGivesDepthAndExitDirection) {
  // The distance is signed, negative when the shapes overlap, and the normal is the direction in
  // which a leaves b. A sphere of radius 0.5 at height 1.2 over the box top at 1 gives 0.2 - 0.5 =
  // -0.3. With the centre inside, the nearest face counts: x 0.9 is 0.1 from the face at 1, and
  // the radius comes on top, so -(0.1 + 0.5) = -0.6.
  const struct {
    std::string name;
    WorldShape a, b;
    double distance;
    SimVector3 normal;
  } cases[] = {
      {"sphere into box top", WorldShape::Sphere(V(0.3, 1.2, 0), F(0.5)), kBox, -0.3, V(0, 1, 0)},
      {"sphere centre inside box", WorldShape::Sphere(V(0.9, 0.2, 0), F(0.5)), kBox, -0.6, V(1, 0, 0)},
      {"sphere apart from sphere", WorldShape::Sphere(V(0, 0, 3), F(0.5)), kSphere, 1.5, V(0, 0, 1)},
      {"upright capsule against box side", WorldShape::Capsule(V(1.4, 0.5, 0), F(0.5), F(2)), kBox, -0.1, V(1, 0, 0)},
      {"capsule end against capsule", WorldShape::Capsule(V(0, 4.5, 0), F(1), F(4)), kCapsule, 0.5, V(0, 1, 0)},
  };
  for (const auto& c : cases) {
    const Separation s = Separate(c.a, c.b);
    EXPECT_NEAR(s.distance.ToDouble(), c.distance, 1e-4) << c.name;
    EXPECT_LE(SimVector3::Distance(s.normal, c.normal).raw, 4) << c.name;
  }
  EXPECT_NEAR(DistanceToPoint(kBox, V(3, 0, 0)).ToDouble(), 2.0, 1e-4);
  // Inside the box the point distance is exactly zero, not negative as a separation would be.
  EXPECT_EQ(DistanceToPoint(kBox, V(0.5, 0, 0)).raw, 0);
  // Half the core's length plus the radius, 1 + 1.
  EXPECT_NEAR(kCapsule.BroadRadius().ToDouble(), 2.0, 1e-4);
}

// SeparatedBeyond against its definition, at the boundary: each pair is asked about gaps one raw
// below, at and above its distance, so every comparison it makes without roots is tried both ways.
void ExpectBeyondMatchesSeparate(const WorldShape& a, const WorldShape& b, const std::string& name) {
  const SimFixed distance = Separate(a, b, false).distance;
  for (const std::int64_t step : {-1, 0, 1}) {
    const SimFixed gap = SimFixed::FromRaw(distance.raw + step);
    // The comparison is strict. If the distance is 100 raws, a gap of 99 must answer true, and 100
    // and 101 must answer false.
    ASSERT_EQ(SeparatedBeyond(a, b, gap), distance > gap) << name << " gap " << gap.raw;
  }
  ASSERT_EQ(SeparatedBeyond(a, b, SimFixed::kZero), distance > SimFixed::kZero) << name;
  // A gap one raw below zero turns the strict comparison into "touching or apart", so shapes that
  // just touch pass here but not in the line above.
  ASSERT_EQ(SeparatedBeyond(a, b, -SimFixed::kEpsilon), distance >= SimFixed::kZero) << name;
}

TEST(ShapeGeometry, SeparatedBeyondAgreesWithSeparate) {
  const SimQuaternion yaw30 = SimQuaternion::Euler(F(0), F(30), F(0));
  const SimQuaternion tilted = SimQuaternion::Euler(F(20), F(45), F(70));
  // Most rows sit right on a boundary. The standing capsule's lowest point is 1.9 - 0.9 = 1, the
  // box's top. The sphere at the corner is (0.5, 0.5, 0.5) away from it, a length of 0.8660254,
  // which is its radius. The two huge radii add up to INT64_MAX - 1, so their sum still just fits.
  const struct {
    std::string name;
    WorldShape a, b;
  } edges[] = {
      {"capsule standing on a box", WorldShape::Capsule(V(0, 1.9, 0), F(0.3), F(1.8)), kBox},
      {"capsule standing a raw into a box", WorldShape::Capsule(V(0, 1.9 - 1.0 / 65536, 0), F(0.3), F(1.8)), kBox},
      {"capsule centre at its reach", WorldShape::Capsule(V(3, 0, 0), F(0.5), F(3)), kSphere},
      {"capsule centre a raw past its reach", WorldShape::Capsule(V(3 + 1.0 / 65536, 0, 0), F(0.5), F(3)), kSphere},
      {"capsule far from a turned box", WorldShape::Capsule(V(7, 3, -5), F(0.3), F(1.8)), kTurnedBox},
      {"capsule lying in a tilted box", WorldShape::Capsule(V(0.5, 0, 0), F(0.2), F(3), tilted), WorldShape::Box(V(0, 0, 0), V(1, 2, 1), tilted)},
      {"sphere on a box corner", WorldShape::Sphere(V(1.5, 1.5, 1.5), F(0.8660254)), kBox},
      {"sphere centre inside a box", WorldShape::Sphere(V(0.2, -0.9, 0.1), F(0.1)), kBox},
      {"sphere on a capsule core", WorldShape::Sphere(V(0, 0.5, 0), F(0)), kCapsule},
      {"point on a sphere", WorldShape::Sphere(V(0.6, 0.8, 0), F(0)), kSphere},
      {"capsule at a yawed box", WorldShape::Capsule(V(1.2, 0.5, 0.4), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), V(1, 1, 1), yaw30)},
      {"capsule with no segment", WorldShape::Capsule(V(0, 0, 2), F(1), F(1)), kSphere},
      {"huge radii", WorldShape::Sphere(V(3, 0, 0), SimFixed::FromRaw(INT64_MAX / 2)), WorldShape::Sphere(V(0, 0, 0), SimFixed::FromRaw(INT64_MAX / 2))},
      {"negative radius", WorldShape::Capsule(V(0, 3, 0), SimFixed::FromRaw(-65536), F(4)), kSphere},
      {"huge box", WorldShape::Sphere(V(0, 0, 0), F(1)), WorldShape::Box(V(0, 0, 0), SimVector3{SimFixed::kMax, SimFixed::kMax, SimFixed::kMax})},
      {"far apart", WorldShape::Capsule(V(4000, 4000, -4000), F(0.3), F(1.8)), WorldShape::Box(V(-4000, -4000, 4000), V(1, 1, 1), tilted)},
  };
  for (const auto& c : edges) {
    ExpectBeyondMatchesSeparate(c.a, c.b, c.name);
  }

  testing::GridShapes shapes(23);
  for (int i = 0; i < 20000; ++i) {
    // The first shape is drawn from kinds 0 and 1 and the second from 0 to 2, so kind 2, used as
    // the box in the next test's sweep, comes up only on the right.
    const WorldShape a = shapes.Shape(shapes.Next() % 2);
    const WorldShape b = shapes.Shape(shapes.Next() % 3);
    ExpectBeyondMatchesSeparate(a, b, "sweep " + std::to_string(i));
  }
}

// The shortcut for an upright capsule at an unturned box answers as the plain forms, to the raw: on
// a coarse grid (so the shapes often touch at a face, an edge or a corner exactly), a raw either
// side of that, with zero radii, segments and extents, under headings, with sizes past the range
// where SeparatedBeyond decides without roots, and with the core's lower end at and a raw either
// side of a box's top, over its edge, and where the heights' sums wrap.
TEST(ShapeGeometry, UprightCapsuleAtUnturnedBoxAnswersAsThePlainForms) {
  // Compares with no tolerance, and compares the normals even when none was asked for, so the
  // shortcut must leave the same value there as the plain form does.
  const auto expectSame = [](const WorldShape& capsule, const WorldShape& box, const std::string& name) {
    for (const bool withNormal : {true, false}) {
      const Separation fast = Separate(capsule, box, withNormal);
      const Separation plain = detail::PlainSeparate(capsule, box, withNormal);
      ASSERT_EQ(fast.distance, plain.distance) << name;
      ASSERT_EQ(fast.normal, plain.normal) << name;
    }
    // The gaps are built around the plain distance, so a wrong shortcut can't shift its own
    // boundary. The yardstick is PlainSeparatedBeyond rather than distance > gap, so the two forms
    // must also agree at the ends of the number range.
    const SimFixed distance = detail::PlainSeparate(capsule, box, false).distance;
    for (const SimFixed gap : {-SimFixed::kEpsilon, SimFixed::kZero, distance - SimFixed::kEpsilon, distance,
                               distance + SimFixed::kEpsilon, -distance, SimFixed::kMax, SimFixed::kMin}) {
      ASSERT_EQ(SeparatedBeyond(capsule, box, gap), detail::PlainSeparatedBeyond(capsule, box, gap)) << name << " gap " << gap.raw;
    }
  };
  const WorldShape ground = WorldShape::Box(V(0, -0.5, 0), V(25, 0.5, 35));
  // 19661 and 117965 raws are 0.3 and 1.8 rounded. Half the height is 58982.5, and 58982 is used
  // for standing, so the capsule's lower end meets the ground's top at y 0.
  const SimFixed radius = SimFixed::FromRaw(19661);
  const SimFixed height = SimFixed::FromRaw(117965);
  const SimFixed standing = SimFixed::FromRaw(58982);  // the centre of a capsule standing at y 0
  const SimFixed huge = SimFixed::FromRaw(std::int64_t{1} << 57);
  // Read from a built capsule instead of being worked out here, so that it carries the same
  // rounding as the shapes under test. With the centre at this height the core rests on the ground
  // and the radius is sunk into it.
  const SimFixed sunk = WorldShape::Capsule({}, radius, height).halfSegment;  // the core's lower end at y 0
  const SimFixed raw = SimFixed::kEpsilon;
  const SimFixed pastSmall = SimFixed::FromRaw(std::int64_t{1} << 56);
  WorldShape inverted = WorldShape::Capsule(V(0, 1.4, 0), F(1), F(3));  // only made by hand
  // Swaps the core's ends: the lower one is now at 1.4 + 0.5 = 1.9 and the upper one at 0.9. A
  // check of the lower end alone would put the whole core above the box's top at 1.
  inverted.halfSegment = F(-0.5);
  // In the wrapping row the centre is at INT64_MAX - 2^19 and the box at -2^20, so their
  // difference is 2^19 too large for 64 bits. The core reaches 2^20 down from the centre, so its
  // lower end is INT64_MAX - 2^19 above the box's centre, which fits. A shortcut that looks only
  // at the lower end would miss the wrap.
  const struct {
    std::string name;
    WorldShape capsule, box;
  } edges[] = {
      {"standing on the ground", WorldShape::Capsule({F(3), standing, F(-7)}, radius, height), ground},
      {"a raw into the ground", WorldShape::Capsule({F(3), standing - SimFixed::kEpsilon, F(-7)}, radius, height), ground},
      {"a raw above the ground", WorldShape::Capsule({F(3), standing + SimFixed::kEpsilon, F(-7)}, radius, height), ground},
      {"on the ground's corner", WorldShape::Capsule({F(25), standing, F(35)}, radius, height), ground},
      {"a raw past the ground's edge", WorldShape::Capsule({F(25) + raw, standing, F(3)}, radius, height), ground},
      {"core's end a raw above the top", WorldShape::Capsule({F(3), sunk + raw, F(-7)}, radius, height), ground},
      {"core's end on the top", WorldShape::Capsule({F(3), sunk, F(-7)}, radius, height), ground},
      {"core's end a raw into the top", WorldShape::Capsule({F(3), sunk - raw, F(-7)}, radius, height), ground},
      {"core's end on the top at its edge", WorldShape::Capsule({F(25), sunk, F(3)}, radius, height), ground},
      {"above a box of negative height", WorldShape::Capsule(V(0, 2, 0), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), V(1, -0.5, 1))},
      {"a wide capsule over a box of negative height", WorldShape::Capsule(V(0, 0.8, 0), F(1), F(3.2)),
       WorldShape::Box(V(0, 0, 0), V(1, -0.5, 1))},
      {"a core of negative length above a box", inverted, kBox},
      {"above, past the range of plain sums", WorldShape::Capsule({F(0), pastSmall, F(0)}, F(0.3), F(1.8)), kBox},
      {"a box past the range of plain sums below", WorldShape::Capsule(V(0, 2, 0), F(0.3), F(1.8)),
       WorldShape::Box({F(0), -pastSmall, F(0)}, V(1, 1, 1))},
      {"a centre whose height over a box wraps",
       WorldShape::Capsule({F(0), SimFixed::FromRaw(INT64_MAX - (1 << 19)), F(0)}, radius,
                           SimFixed::FromRaw(2 * ((1 << 20) + radius.raw))),
       WorldShape::Box({F(0), SimFixed::FromRaw(-(1 << 20)), F(0)}, V(1, 1, 1))},
      {"at a wall's face", WorldShape::Capsule(V(1.3, 1, 0), F(0.3), F(1.8)), kBox},
      {"centre inside", WorldShape::Capsule(V(0.2, 0.1, -0.3), F(0.3), F(1.8)), kBox},
      {"on a face's middle plane", WorldShape::Capsule(V(0.5, 0, 0.5), F(0.3), F(1.8)), kBox},
      {"no radius", WorldShape::Capsule(V(1, 0.5, 1), F(0), F(1)), kBox},
      {"no segment", WorldShape::Capsule(V(1, 1.5, 1), F(0.5), F(1)), kBox},
      {"a flat box", WorldShape::Capsule(V(0.5, 1.1, 0.5), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), V(1, 0, 1))},
      {"a point of a box", WorldShape::Capsule(V(0, 0.5, 0), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), V(0, 0, 0))},
      {"a huge box", WorldShape::Capsule(V(0, 0, 0), F(0.3), F(1.8)), WorldShape::Box(V(0, 0, 0), {huge, huge, huge})},
      {"a huge capsule", WorldShape::Capsule(V(0, 0, 0), huge, huge * 4), kBox},
      {"a negative radius", WorldShape::Capsule(V(0, 3, 0), F(-1), F(4)), kBox},
      {"far apart", WorldShape::Capsule(V(4000, 4000, -4000), F(0.3), F(1.8)), WorldShape::Box(V(-4000, -4000, 4000), V(1, 1, 1))},
  };
  for (const auto& c : edges) {
    expectSame(c.capsule, c.box, c.name);
  }

  testing::GridShapes shapes(41);
  const auto nudge = [&] { return SimFixed::FromRaw(static_cast<std::int64_t>(shapes.Next() % 3) - 1); };
  for (int i = 0; i < 40000; ++i) {
    // Even steps have no rotation and odd ones a whole-degree turn about the vertical axis, which
    // leaves the capsule upright.
    const SimQuaternion heading = i % 2 == 0 ? SimQuaternion::kIdentity
                                             : SimQuaternion::Euler(F(0), SimFixed::FromInt(static_cast<std::int64_t>(shapes.Next() % 360)), F(0));
    const SimVector3 at = shapes.Point() + SimVector3{nudge(), nudge(), nudge()};
    const WorldShape capsule = WorldShape::Capsule(at, shapes.Length(), shapes.Length() * 3, heading);
    expectSame(capsule, shapes.Shape(2, false), "sweep " + std::to_string(i));
  }
}

// The cheap answers of TurnedUp and ClampedRatio are those of the plain forms, and a division by one
// leaves a vector as it is, at the edges of each shortcut and over seeded raws of every size.
TEST(ShapeGeometry, ShortcutsAnswerAsThePlainForms) {
  constexpr std::int64_t kTop = INT64_MAX;
  constexpr std::int64_t kLow = INT64_MIN;
  constexpr std::int64_t k62 = std::int64_t{1} << 62;
  // 2^47 - 1 is the largest raw that can be scaled by 65536 and still fit in a signed 64-bit
  // integer, so the ratios below straddle it.
  constexpr std::int64_t k47 = std::int64_t{1} << 47;
  constexpr std::int64_t k31 = std::int64_t{1} << 31;
  const auto raw = [](std::int64_t x, std::int64_t y, std::int64_t z) {
    return SimVector3{SimFixed::FromRaw(x), SimFixed::FromRaw(y), SimFixed::FromRaw(z)};
  };
  for (const SimVector3& v : {raw(0, 0, 0), raw(-3, -4, 1), raw(kLow, 0, 0), raw(kTop, kTop, kTop), raw(k62, k62, k62),
                               raw(k31 - 1, 1 - k31, k31 - 1), raw(k31, 0, 0)}) {
    EXPECT_EQ(v / SimFixed::kOne, v);  // what a mover's single step leaves undivided
  }
  // Pairs of raws, numerator first. 5 / 6 stays a fraction, 6 / 5 is held at one and 5 / -6 at
  // zero, while two negatives make a positive ratio again. For 0 / 0 and INT64_MIN / -1 no
  // particular value is expected, only the one that the plain division followed by Clamp01 gives.
  const std::int64_t ratios[][2] = {{0, 1},         {0, -1},        {1, 0},           {-1, 0},          {0, 0},
                                    {5, 5},         {5, 6},         {-5, -6},         {-5, -5},         {5, -6},
                                    {6, 5},         {k47 - 1, k47}, {k47 - 1, k47 - 1}, {k47, k47 + 1},  {-k47, -k47 - 1},
                                    {k47 - 1, kLow}, {1 - k47, kLow}, {kTop, kTop},    {kLow, -1},       {kLow, 1},
                                    {1, kTop},      {-1, kLow},     {kTop, 3}};
  for (const auto& [n, d] : ratios) {
    EXPECT_EQ(ClampedRatio(SimFixed::FromRaw(n), SimFixed::FromRaw(d)),
              SimFixed::Clamp01(SimFixed::FromRaw(n) / SimFixed::FromRaw(d)))
        << n << " / " << d;
  }

  const SimQuaternion halfTurn{SimFixed::kZero, SimFixed::kOne, SimFixed::kZero, SimFixed::kZero};
  const SimQuaternion unnormal{SimFixed::kZero, SimFixed::FromRaw(kTop), SimFixed::kZero, SimFixed::FromRaw(kLow)};
  // Most of these turn only about the vertical axis, but Euler(1, 30, 0) also tilts, so up no
  // longer stays up and the sideways parts must come out right too. The unnormal one shows that
  // the match doesn't depend on unit length.
  for (const SimQuaternion& q : {SimQuaternion::kIdentity, halfTurn, unnormal, SimQuaternion::Euler(F(0), F(-73), F(0)),
                                 SimQuaternion::Euler(F(1), F(30), F(0)), SimQuaternion::LookRotation(V(3, 0, -4))}) {
    for (const std::int64_t length : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-65536}, kTop, kLow}) {
      EXPECT_EQ(TurnedUp(q, SimFixed::FromRaw(length)), (q * SimVector3{F(0), SimFixed::FromRaw(length), F(0)}))
          << q.x.raw << " " << q.y.raw << " " << q.z.raw << " " << q.w.raw << " up " << length;
    }
  }

  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 rng(20261227);
  const auto any = [&] {  // raws of every bit width, either sign
    const int bits = static_cast<int>(rng() % 64);
    // Keeps the top bits of the draw, giving a magnitude below 2^bits. The shift is split in two
    // because bits = 0 needs 64 places in total, and a single shift by 64 is undefined. At most 63
    // bits remain, so the negation below can't overflow.
    const auto magnitude = static_cast<std::int64_t>(rng() >> (63 - bits) >> 1);
    return rng() % 2 == 0 ? magnitude : -magnitude;
  };
  for (int i = 0; i < 100000; ++i) {
    const SimVector3 v = raw(any(), any(), any());
    ASSERT_EQ(v / SimFixed::kOne, v);
    const auto nudge = [&] { return SimFixed::FromRaw(static_cast<std::int64_t>(rng() % 5) - 2); };
    const SimFixed n = SimFixed::FromRaw(any());
    // Random pairs seldom come near a ratio of one, so two of the denominators stay within 2 raws
    // of n and -n. For n = 5 the second lies between 3 and 7: 5 / 3 is clamped and 5 / 7 is not.
    for (const SimFixed d : {SimFixed::FromRaw(any()), n + nudge(), -n + nudge()}) {
      ASSERT_EQ(ClampedRatio(n, d), SimFixed::Clamp01(n / d)) << n.raw << " / " << d.raw;
    }
    // The remainder keeps the sign of the draw, so headings run from just above -360 to just below
    // 360 degrees, in steps of a raw.
    const SimQuaternion heading = SimQuaternion::Euler(F(0), SimFixed::FromRaw(any() % (360 * 65536)), F(0));
    const SimFixed up = SimFixed::FromRaw(any());
    ASSERT_EQ(TurnedUp(heading, up), (heading * SimVector3{F(0), up, F(0)})) << heading.y.raw << " up " << up.raw;
  }
}

}  // namespace
}  // namespace simfw

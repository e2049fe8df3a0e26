/*
 * Checks the shape maths alone, with no engine or scene: whether two shapes overlap, and where a
 * ray enters one. Both tests run a table of cases and print the case's name on failure. Box sizes
 * are half extents, and a capsule is its centre, axis, half length of the core segment and radius.
 */
#include <gtest/gtest.h>

#include "platform/engine/physics/ConvexShape.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine::convex {
namespace {

// Turned about y, a box of half extent 1 reaches 1.414 along x and z instead of 1.
const Quaternion kTurned45 = Quaternion::Euler(0, 45, 0);

TEST(ConvexShape, OverlapOfEveryPairOfKinds) {
  struct Case {
    const char* name;
    Shape a, b;
    bool overlap;
  };
  // Several cases are near misses that a coarser test would get wrong. The sphere off the corner
  // is 0.6 away on x and on y, each under its radius of 0.8, but 0.849 away in a straight line.
  // The capsule above the box ends at 3.1 - 1 - 0.5 = 1.6, just over the top at 1.5.
  const Case cases[] = {
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
      {"sphere inside a box", Sphere({0, 0, 0}, 0.1f), Box({0, 0, 0}, {}, {2, 2, 2}), true},
      {"sphere off a box corner", Sphere({1.6f, 1.6f, 0}, 0.8f), Box({0, 0, 0}, {}, {1, 1, 1}), false},
      {"sphere on a box face", Sphere({1.7f, 0, 0}, 0.8f), Box({0, 0, 0}, {}, {1, 1, 1}), true},
      {"boxes whose world bounds meet but not their sides", Box({0, 0, 0}, kTurned45, {1, 1, 1}), Box({2.3f, 0, 2.3f}, {}, {1, 1, 1}), false},
      {"turned boxes overlapping", Box({0, 0, 0}, kTurned45, {1, 1, 1}), Box({2.0f, 0, 0}, {}, {1, 1, 1}), true},
      {"capsule standing beside a box", Capsule({1.9f, 0, 0}, {0, 1, 0}, 1, 0.5f), Box({0, 0, 0}, {}, {1.5f, 0.2f, 1.5f}), true},
      {"capsule above a box", Capsule({0, 3.1f, 0}, {0, 1, 0}, 1, 0.5f), Box({0, 0, 0}, {}, {1.5f, 1.5f, 1.5f}), false},
      {"crossed capsules", Capsule({0, 0, 0}, {1, 0, 0}, 2, 0.3f), Capsule({0, 0, 0.5f}, {0, 0, 1}, 2, 0.3f), true},
      {"parallel capsules apart", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.3f), Capsule({0.7f, 0, 0}, {0, 1, 0}, 1, 0.3f), false},
      {"capsule cap into a sphere", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), Sphere({0, 2.2f, 0}, 0.8f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ConvexShape, RaysEnterWhereTheSurfaceIsAndNotFromInside) {
  struct Case {
    const char* name;
    Shape shape;
    Vector3 origin, direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
  };
  const Vector3 none{};
  // The turned box shows its edge to the ray, at 5 - 1.414 on its centre line; starting 0.2 off
  // that line moves the entry 0.2 further along. The box beyond reach has its face at 9, past the
  // 8.9 allowed. A start inside a shape counts as a miss.
  const Case cases[] = {
      {"box face", Box({0, 0, 10}, {}, {1, 2, 0.5f}), {0, 0, 0}, {0, 0, 1}, 100, true, 9.5f, {0, 0, -1}},
      {"box side from above", Box({0, 0, 0}, {}, {1, 1, 1}), {0.5f, 5, 0}, {0, -1, 0}, 100, true, 4, {0, 1, 0}},
      {"turned box", Box({5, 0, 0}, kTurned45, {1, 1, 1}), {0, 0, 0.2f}, {1, 0, 0}, 100, true, 5 - 1.41421356f + 0.2f,
       {-0.70710678f, 0, 0.70710678f}},
      {"box missed", Box({0, 0, 10}, {}, {1, 1, 1}), {3, 0, 0}, {0, 0, 1}, 100, false, 0, none},
      {"box beyond reach", Box({0, 0, 10}, {}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 8.9f, false, 0, none},
      {"from inside a box", Box({0, 0, 0}, {}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, none},
      {"box behind", Box({0, 0, -10}, {}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, none},
      {"sphere", Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
      {"from inside a sphere", Sphere({0, 0, 0}, 1), {0, 0.5f, 0}, {0, 0, 1}, 100, false, 0, none},
      {"capsule side", Capsule({5, 0, 0}, {0, 1, 0}, 1, 0.5f), {0, 0.5f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
      {"capsule cap", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
      {"from inside a capsule", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), {0, 1.2f, 0}, {1, 0, 0}, 100, false, 0, none},
  };
  for (const Case& c : cases) {
    const auto hit = Raycast(c.shape, c.origin, c.direction, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.hits) << c.name;
    // A miss has no distance or normal to compare.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    EXPECT_TRUE(testing_support::Near(hit->normal, c.normal)) << c.name;
  }
}

}  // namespace
}  // namespace engine::convex

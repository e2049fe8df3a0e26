/*
 * Checks contact, bounds and ray functions on shapes placed by hand, with no world or stepping
 * involved. Small builders turn a collider definition and a pose into a world shape, and the tests
 * hand these to Collide, BoundsOf and CastRay. Axis-aligned cases come out exact and are compared
 * for equality; turned shapes go through rotation rounding and get a tolerance of 1e-6.
 */
#include "platform/physfix/PhysGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace physfix {
namespace {

PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysFixed Ratio(std::int64_t n, std::int64_t d) { return PhysFixed::FromRatio(n, d); }
// Takes fixed-point parts, for cases with a fraction; those write zero as PhysFixed::kZero to pick
// this overload over the integer one below.
PhysVector3 Vec(PhysFixed x, PhysFixed y, PhysFixed z) { return {x, y, z}; }
PhysVector3 Vec(std::int64_t x, std::int64_t y, std::int64_t z) { return {Int(x), Int(y), Int(z)}; }

// Goes through the same collider and body state that a world would hold, so defaults from the
// definition apply here too.
PhysWorldShape Place(const PhysColliderDef& def, const PhysVector3& position, const PhysQuaternion& rotation = {}) {
  PhysColliderState collider;
  collider.Assign(def);
  PhysBodyState body;
  body.position = position;
  body.rotation = rotation;
  return PhysWorldShape::Place(collider, body);
}

// Sets no shape and so relies on a sphere being the definition's default.
PhysWorldShape Sphere(PhysFixed radius, const PhysVector3& at) {
  PhysColliderDef def;
  def.radius = radius;
  return Place(def, at);
}

PhysWorldShape Box(const PhysVector3& size, const PhysVector3& at, const PhysQuaternion& rotation = {}) {
  PhysColliderDef def;
  def.shape = PhysShape::Box;
  def.size = size;
  return Place(def, at, rotation);
}

// The length runs between the centres of the two caps and leaves the caps out: radius 1/2 and
// length 1 stand 2 high.
PhysWorldShape Capsule(PhysFixed radius, PhysFixed length, const PhysVector3& at, const PhysQuaternion& rotation = {}) {
  PhysColliderDef def;
  def.shape = PhysShape::Capsule;
  def.radius = radius;
  def.length = length;
  return Place(def, at, rotation);
}

// The normal points from a toward b, separation is the gap along it and negative when the shapes
// overlap, and the point lies halfway between the two surfaces.
struct ContactCase {
  const char* name;
  PhysWorldShape a;
  PhysWorldShape b;
  PhysVector3 normal;
  PhysFixed separation;
  PhysVector3 point;
};

// For the sunk sphere the box top is at 1 and the sphere's bottom at 3/4 - 1/2 = 1/4, so the
// separation is -3/4 and the point is at 5/8. The side-by-side capsules are equally near along
// their whole height; the expected point at y = 1/2 is the lower end of the core. Swapping the
// arguments flips the normal and keeps the rest.
TEST(PhysGeometry, ContactsOfAxisAlignedPairs) {
  const PhysFixed half = PhysFixed::kHalf;
  const ContactCase cases[] = {
      {"spheres apart", Sphere(half, Vec(0, 0, 0)), Sphere(half, Vec(2, 0, 0)), PhysVector3::kRight, Int(1), Vec(1, 0, 0)},
      {"spheres overlapping", Sphere(Int(1), Vec(0, 0, 0)), Sphere(Int(1), Vec(0, 1, 0)), PhysVector3::kUp, Int(-1), Vec(PhysFixed::kZero, half, PhysFixed::kZero)},
      {"sphere above a box face", Box(Vec(4, 2, 4), Vec(0, 0, 0)), Sphere(half, Vec(0, 2, 0)), PhysVector3::kUp, half, Vec(PhysFixed::kZero, Ratio(5, 4), PhysFixed::kZero)},
      {"sphere sunk into a box face", Box(Vec(4, 2, 4), Vec(0, 0, 0)), Sphere(half, Vec(PhysFixed::kZero, Ratio(3, 4), PhysFixed::kZero)), PhysVector3::kUp, -Ratio(3, 4), Vec(PhysFixed::kZero, Ratio(5, 8), PhysFixed::kZero)},
      {"sphere then box flips the normal", Sphere(half, Vec(0, 2, 0)), Box(Vec(4, 2, 4), Vec(0, 0, 0)), -PhysVector3::kUp, half, Vec(PhysFixed::kZero, Ratio(5, 4), PhysFixed::kZero)},
      {"standing capsule on a box", Box(Vec(10, 2, 10), Vec(0, -1, 0)), Capsule(half, Int(1), Vec(3, 1, 0)), PhysVector3::kUp, PhysFixed::kZero, Vec(3, 0, 0)},
      {"capsules side by side", Capsule(half, Int(1), Vec(0, 1, 0)), Capsule(half, Int(1), Vec(3, 1, 0)), PhysVector3::kRight, Int(2), Vec(PhysFixed::FromRatio(3, 2), half, PhysFixed::kZero)},
      {"boxes stacked", Box(Vec(2, 2, 2), Vec(0, 0, 0)), Box(Vec(2, 2, 2), Vec(PhysFixed::kZero, Ratio(7, 4), PhysFixed::kZero)), PhysVector3::kUp, -Ratio(1, 4), Vec(PhysFixed::kZero, Ratio(7, 8), PhysFixed::kZero)},
  };
  for (const ContactCase& c : cases) {
    const PhysContactGeometry contact = Collide(c.a, c.b);
    EXPECT_EQ(contact.normal, c.normal) << c.name;
    EXPECT_EQ(contact.separation, c.separation) << c.name;
    EXPECT_EQ(contact.point, c.point) << c.name << " (" << contact.point.x.AsDouble() << ", " << contact.point.y.AsDouble() << ", "
                                      << contact.point.z.AsDouble() << ")";
  }
}

TEST(PhysGeometry, TurnedShapes) {
  // A box turned 45 degrees about Y meets a sphere at its corner's distance, not its face's.
  const PhysWorldShape turned = Box(Vec(2, 2, 2), Vec(0, 0, 0), PhysQuaternion::Euler(Int(0), Int(45), Int(0)));
  // The corner reaches sqrt(2) = 1.414 along x, and the sphere's near side is at 2 - 0.5 = 1.5,
  // which leaves about 0.086. Ignoring the turn would give 0.5, measured from the face at 1.
  const PhysContactGeometry corner = Collide(turned, Sphere(PhysFixed::kHalf, Vec(2, 0, 0)));
  EXPECT_NEAR(corner.separation.AsDouble(), 2.0 - std::sqrt(2.0) - 0.5, 1e-6);
  EXPECT_NEAR(corner.normal.x.AsDouble(), 1.0, 1e-6);
  // A capsule lying along X touches the ground with its whole side; the deepest point stands for it.
  const PhysWorldShape lying = Capsule(PhysFixed::kHalf, Int(2), Vec(PhysFixed::kZero, Ratio(2, 5), PhysFixed::kZero),
                                       PhysQuaternion::Euler(Int(0), Int(0), Int(90)));
  // The ground's top is at 0 and the capsule's underside at 0.4 - 0.5 = -0.1, hence the overlap of
  // 0.1.
  const PhysContactGeometry side = Collide(Box(Vec(10, 2, 10), Vec(0, -1, 0)), lying);
  EXPECT_NEAR(side.separation.AsDouble(), -0.1, 1e-6);
  EXPECT_NEAR(side.normal.y.AsDouble(), 1.0, 1e-6);
  // Bounds have to grow with the rotation: the unturned box would end at x = 1.
  const PhysBounds bounds = BoundsOf(turned);
  EXPECT_NEAR(bounds.max.x.AsDouble(), std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(BoundsOf(lying).max.x.AsDouble(), 2.0, 1e-6);
}

// A hit needs the ray to enter the surface from outside and within reach. The sphere is 4 away, so
// a reach of 10 finds it and a reach of 3 does not. Starting inside a box or capsule counts as no
// hit.
TEST(PhysGeometry, RayCasts) {
  const PhysVector3 left = Vec(-5, 0, 0);
  const PhysVector3 right = PhysVector3::kRight;
  const PhysVector3 down = -PhysVector3::kUp;
  struct Case {
    const char* name;
    PhysWorldShape shape;
    PhysVector3 origin;
    PhysVector3 direction;
    PhysFixed reach;
    // Empty means that a miss is expected; the normal is then left unread.
    std::optional<PhysFixed> distance;
    PhysVector3 normal;
  };
  const Case cases[] = {
      {"sphere", Sphere(Int(1), Vec(0, 0, 0)), left, right, Int(10), Int(4), -right},
      {"sphere out of reach", Sphere(Int(1), Vec(0, 0, 0)), left, right, Int(3), std::nullopt, {}},
      {"box face", Box(Vec(2, 2, 2), Vec(0, 0, 0)), left, right, Int(10), Int(4), -right},
      {"box top", Box(Vec(2, 2, 2), Vec(0, 0, 0)), Vec(0, 5, 0), down, Int(10), Int(4), PhysVector3::kUp},
      {"capsule side", Capsule(PhysFixed::kHalf, Int(1), Vec(0, 0, 0)), left, right, Int(10), Ratio(9, 2), -right},
      {"capsule cap", Capsule(PhysFixed::kHalf, Int(1), Vec(0, 0, 0)), Vec(0, 5, 0), down, Int(10), Int(4), PhysVector3::kUp},
      {"starting inside a box", Box(Vec(2, 2, 2), Vec(0, 0, 0)), Vec(0, 0, 0), right, Int(10), std::nullopt, {}},
      {"starting inside a capsule", Capsule(PhysFixed::kHalf, Int(1), Vec(0, 0, 0)), Vec(0, 0, 0), right, Int(10), std::nullopt, {}},
      {"passing above a box", Box(Vec(2, 2, 2), Vec(0, 0, 0)), Vec(-5, 2, 0), right, Int(10), std::nullopt, {}},
      {"pointing away from a sphere", Sphere(Int(1), Vec(0, 0, 0)), left, -right, Int(10), std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const auto hit = CastRay(c.shape, c.origin, c.direction, c.reach);
    // Stops the test on a mismatch, because the checks below read the expected distance, which is
    // empty for a miss.
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
    if (hit) {
      EXPECT_EQ(hit->distance, *c.distance) << c.name << " " << hit->distance.AsDouble();
      EXPECT_EQ(hit->normal, c.normal) << c.name;
    }
  }
}

}  // namespace
}  // namespace physfix

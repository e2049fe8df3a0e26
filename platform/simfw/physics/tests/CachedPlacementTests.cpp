/*
 * Checks that a cached world placement of a collider is indistinguishable from one computed
 * afresh. Refresh takes the current collider and transform and returns whether it had to make the
 * placement again, and Placed then gives the result; ExpectPlacedAt compares that result with
 * collider.InWorld and the bounds of that shape. The tests change one field at a time, start from
 * nothing kept, and turn one collider repeatedly, so both the returned flag and the kept values
 * are covered.
 */
#include "platform/simfw/physics/CachedPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace simfw::physics {
namespace {

SimFixed F(double v) { return SimFixed::FromDouble(v); }

// Compares without tolerance, raw value for raw value: a cached placement that differs from the
// fresh one by a single rounding step counts as wrong.
void ExpectPlacedAt(const Placement& placed, const SimCollider& collider, const SimTransform& transform,
                    const std::string& what) {
  const WorldShape fresh = collider.InWorld(transform);
  const WorldShape& shape = placed.shape;
  EXPECT_EQ(shape.kind, fresh.kind) << what;
  EXPECT_EQ(shape.center, fresh.center) << what;
  EXPECT_EQ(shape.rotation, fresh.rotation) << what;
  EXPECT_EQ(shape.halfExtents, fresh.halfExtents) << what;
  EXPECT_EQ(shape.radius.raw, fresh.radius.raw) << what;
  EXPECT_EQ(shape.halfSegment.raw, fresh.halfSegment.raw) << what;
  EXPECT_EQ(shape.broadRadius.raw, fresh.broadRadius.raw) << what;
  // The expected bounds come from the fresh shape, not from placed.shape, so bounds left over from
  // an earlier placement fail even when the shape itself was updated.
  const BroadBox bounds = BroadBox::Bounds(fresh);
  EXPECT_EQ(placed.bounds.low, bounds.low) << what;
  EXPECT_EQ(placed.bounds.high, bounds.high) << what;
}

// Fills in the sizes of all the kinds whatever kind is asked for, because the "shape" case below
// switches the kind afterwards and the new one needs usable sizes.
SimCollider Collider(ColliderShape kind) {
  SimCollider c{};
  c.shape = kind;
  c.layer = 3;
  c.center = {F(0.25), F(1.5), F(-0.5)};
  c.halfExtents = {F(1), F(2), F(0.75)};
  c.radius = F(0.5);
  c.height = F(2.5);
  c.bounciness = F(0.4);
  c.friction = F(0.6);
  return c;
}

// Tilted, so that no part of the placement is left as it was.
SimTransform Turned() {
  return {{F(3), F(0.5), F(-7)}, SimQuaternion::AngleAxis(F(30), {F(1), F(1), F(0)})};
}

// One raw unit is the smallest change a value can have, so a change test with any tolerance would
// miss it.
void Nudge(SimFixed& v) { v = SimFixed::FromRaw(v.raw + 1); }

// Each field written alone: the placement is made again exactly when the field is one its shape is
// made of, and it is then the collider's placement at the new bytes, for every kind of shape.
TEST(CachedPlacement, RemadeExactlyWhenAFieldOfTheShapeOrTheTransformChanges) {
  struct Field {
    const char* name;
    bool placesTheShape;
    std::function<void(SimCollider&, SimTransform&)> write;
  };
  // The expected flag does not depend on the kind: nudging radius must remake a box as well,
  // although this is a field of the collider that other kinds use. The "shape" entry adds one
  // modulo 3, which always lands on a different number.
  const Field fields[] = {
      {"shape", true, [](SimCollider& c, SimTransform&) { c.shape = static_cast<ColliderShape>((static_cast<int>(c.shape) + 1) % 3); }},
      {"layer", false, [](SimCollider& c, SimTransform&) { c.layer = 30; }},
      {"isTrigger", false, [](SimCollider& c, SimTransform&) { c.isTrigger = SimBool::From(true); }},
      {"disabled", false, [](SimCollider& c, SimTransform&) { c.SetEnabled(false); }},
      {"center.x", true, [](SimCollider& c, SimTransform&) { Nudge(c.center.x); }},
      {"center.y", true, [](SimCollider& c, SimTransform&) { Nudge(c.center.y); }},
      {"center.z", true, [](SimCollider& c, SimTransform&) { Nudge(c.center.z); }},
      {"halfExtents.x", true, [](SimCollider& c, SimTransform&) { Nudge(c.halfExtents.x); }},
      {"halfExtents.y", true, [](SimCollider& c, SimTransform&) { Nudge(c.halfExtents.y); }},
      {"halfExtents.z", true, [](SimCollider& c, SimTransform&) { Nudge(c.halfExtents.z); }},
      {"radius", true, [](SimCollider& c, SimTransform&) { Nudge(c.radius); }},
      {"height", true, [](SimCollider& c, SimTransform&) { Nudge(c.height); }},
      {"bounciness", false, [](SimCollider& c, SimTransform&) { Nudge(c.bounciness); }},
      {"friction", false, [](SimCollider& c, SimTransform&) { Nudge(c.friction); }},
      {"position.x", true, [](SimCollider&, SimTransform& t) { Nudge(t.position.x); }},
      {"position.y", true, [](SimCollider&, SimTransform& t) { Nudge(t.position.y); }},
      {"position.z", true, [](SimCollider&, SimTransform& t) { Nudge(t.position.z); }},
      {"rotation.x", true, [](SimCollider&, SimTransform& t) { Nudge(t.rotation.x); }},
      {"rotation.y", true, [](SimCollider&, SimTransform& t) { Nudge(t.rotation.y); }},
      {"rotation.z", true, [](SimCollider&, SimTransform& t) { Nudge(t.rotation.z); }},
      {"rotation.w", true, [](SimCollider&, SimTransform& t) { Nudge(t.rotation.w); }},
  };
  for (const ColliderShape kind : {ColliderShape::Sphere, ColliderShape::Box, ColliderShape::Capsule}) {
    for (const Field& field : fields) {
      const std::string what = std::string(field.name) + " of kind " + std::to_string(static_cast<int>(kind));
      SimCollider collider = Collider(kind);
      SimTransform transform = Turned();
      CachedPlacement placement;
      // Fills the cache first. Without this call the next Refresh would return true for having
      // nothing kept, and the field under test would prove nothing.
      ASSERT_TRUE(placement.Refresh(collider, transform)) << what;
      field.write(collider, transform);
      EXPECT_EQ(placement.Refresh(collider, transform), field.placesTheShape) << what;
      // Checked for the fields that do not place the shape too: there the kept placement must
      // still equal one made from the changed collider.
      ExpectPlacedAt(placement.Placed(), collider, transform, what);
      // Fails if the second Refresh made the placement but did not keep the bytes it was made
      // from.
      EXPECT_FALSE(placement.Refresh(collider, transform)) << what << ", checked again";
    }
  }
}

// Nothing kept holds before the first placement or after Forget, not even for default or all-zero bytes.
TEST(CachedPlacement, MadeAtTheFirstCheckAndAgainAfterForget) {
  SimTransform zero{};
  zero.rotation = SimQuaternion{};
  // A cache that only compared bytes with its own initial contents could take one of these inputs
  // for a match and skip the first placement.
  for (const SimTransform& transform : {SimTransform{}, zero}) {
    const SimCollider collider{};
    CachedPlacement placement;
    EXPECT_TRUE(placement.Refresh(collider, transform));
    EXPECT_FALSE(placement.Refresh(collider, transform));
    // The inputs stay the same, so only Forget can account for the next Refresh returning true.
    placement.Forget();
    EXPECT_TRUE(placement.Refresh(collider, transform));
    ExpectPlacedAt(placement.Placed(), collider, transform, "default collider");
  }
  CachedPlacement unused;
  const SimCollider collider = Collider(ColliderShape::Capsule);
  const SimTransform transform = Turned();
  // For is called with no Refresh before it, so it has to make the placement itself and not hand
  // out the initial one.
  ExpectPlacedAt(unused.For(collider, transform), collider, transform, "first For");
}

// A moving collider turned tick after tick, about the vertical and off it: each placement is the one
// made from scratch, whatever the placement before it kept.
TEST(CachedPlacement, TurnedAgainAndAgainIsPlacedAsIfMadeAnew) {
  // The order matters: upright turns lead into tilted ones and back, and the list ends on the
  // identity it began with, so anything carried over from a tilted placement would show in the
  // upright one after it.
  const SimQuaternion turns[] = {
      SimQuaternion::kIdentity, SimQuaternion::Euler(F(0), F(30), F(0)),  SimQuaternion::Euler(F(0), F(95), F(0)),
      SimQuaternion::Euler(F(15), F(95), F(0)), SimQuaternion::Euler(F(0), F(-60), F(0)), SimQuaternion::Euler(F(0), F(0), F(90)),
      SimQuaternion::kIdentity,
  };
  for (const ColliderShape kind : {ColliderShape::Sphere, ColliderShape::Box, ColliderShape::Capsule}) {
    SimCollider collider = Collider(kind);
    collider.center = {F(0), F(0.9), F(0)};  // a mover's: straight above its feet
    // Declared outside the loop on purpose: each turn has to start from what the previous turn
    // left in the cache.
    CachedPlacement placement;
    SimTransform transform;
    for (std::size_t i = 0; i < std::size(turns); ++i) {
      // The position moves by 0.1 per turn along x, from 0 to 0.6, so position and rotation change
      // together as they do for a walking collider.
      transform.position = {F(0.1) * SimFixed::FromInt(static_cast<std::int64_t>(i)), F(0), F(2)};
      transform.rotation = turns[i];
      const std::string what = "kind " + std::to_string(static_cast<int>(kind)) + ", turn " + std::to_string(i);
      EXPECT_TRUE(placement.Refresh(collider, transform)) << what;
      ExpectPlacedAt(placement.Placed(), collider, transform, what);
    }
  }
}

}  // namespace
}  // namespace simfw::physics

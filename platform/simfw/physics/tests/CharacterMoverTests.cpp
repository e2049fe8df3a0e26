/*
 * Runs a character mover through small physics scenes and checks where it ends up. Role builds the
 * mover, PitchWith adds it and any obstacles to the common pitch, and a PhysicsTestScene is
 * stepped before the tests read back the transform, velocity and grounded flag by label. The
 * expected numbers rest on 60 steps per second: at speed 6 a free mover covers 0.1 per step.
 * DeepestPenetration is also queried directly, to tell whether a mover is still inside something.
 */
#include "platform/simfw/physics/CharacterMover.h"

#include <gtest/gtest.h>

#include "platform/simfw/physics/tests/PhysicsTestScene.h"

namespace simfw::testing {
namespace {

constexpr std::int32_t kRole = 50;

// The transform's position is at the feet, so y = 0 means standing on the ground. Acceleration
// keeps its default, with which the tests expect full speed from the first step.
SceneObject Role(const SimVector3& at, const SimVector3& direction, SimFixed speed = SimFixed::FromInt(6)) {
  SceneObject o;
  o.label = kRole;
  o.transform.position = at;
  o.mover = CharacterMover{};
  o.mover->maxSpeed = speed;
  o.mover->radius = F(0.3);
  o.mover->height = F(1.8);
  o.mover->gravity = F(20);
  o.moveDirection = direction;
  return o;
}

std::vector<SceneObject> PitchWith(std::vector<SceneObject> extra) {
  std::vector<SceneObject> objects = Pitch();
  objects.insert(objects.end(), extra.begin(), extra.end());
  return objects;
}

TEST(CharacterMover, StepsAtMaxSpeedScaledByTheDirection) {
  // Direction lengths above 1 are cut to 1, so 3 still gives 6 / 60 = 0.1, while 0.5 gives half of
  // that. In (1, 5, 0) the vertical part must be dropped before the length is taken, or little of
  // the step would be left for x.
  const struct {
    SimVector3 direction;
    double expectedX;
  } cases[] = {{V(1, 0, 0), 0.1}, {V(3, 0, 0), 0.1}, {V(0.5, 0, 0), 0.05}, {V(1, 5, 0), 0.1}, {V(0, 0, 0), 0.0}};
  for (const auto& c : cases) {
    PhysicsTestScene scene(PitchWith({Role(V(0, 0, 0), c.direction)}));
    scene.Step();
    const SimTransform& t = scene.Get<SimTransform>(kRole);
    EXPECT_NEAR(t.position.x.ToDouble(), c.expectedX, 1e-3);
    EXPECT_NEAR(t.position.y.ToDouble(), 0.0, 1e-4) << "stays on the ground";
    EXPECT_TRUE(static_cast<bool>(scene.Get<CharacterMover>(kRole).grounded));
    EXPECT_NEAR(scene.Get<CharacterMover>(kRole).velocity.x.ToDouble(), c.expectedX * 60, 2e-3);
  }
}

TEST(CharacterMover, AcceleratesAndBrakesAtItsRates) {
  SceneObject role = Role(V(0, 0, 0), V(1, 0, 0));
  role.mover->acceleration = F(12);
  PhysicsTestScene scene(PitchWith({role}));
  for (int i = 0; i < 15; ++i) scene.Step();
  EXPECT_NEAR(scene.Get<CharacterMover>(kRole).velocity.x.ToDouble(), 3.0, 2e-3) << "12 units/s^2 for a quarter second";
  // Uncapped, another second at 12 units/s^2 would bring the speed from 3 to 15. The cap is
  // compared exactly, so the speed must settle on maxSpeed itself.
  for (int i = 0; i < 60; ++i) scene.Step();
  EXPECT_EQ(scene.Get<CharacterMover>(kRole).velocity.x, SimFixed::FromInt(6)) << "capped at maxSpeed";
}

TEST(CharacterMover, SlidesAlongAWallWithoutEnteringIt) {
  // The diagonal is cut to length 1, which leaves about 4.24 units/s on each axis. Half a second
  // of that is about 2.12 along z, so the bound of 2.0 below allows hardly any loss of speed to
  // the wall.
  PhysicsTestScene scene(PitchWith({Role(V(9, 0, 0), V(1, 0, 1))}));
  for (int i = 0; i < 30; ++i) scene.Step();
  const SimTransform& t = scene.Get<SimTransform>(kRole);
  EXPECT_NEAR(t.position.x.ToDouble(), 10 - 0.3, 1e-3) << "against the wall at x = 10";
  EXPECT_GT(t.position.z.ToDouble(), 2.0) << "kept sliding along it";
  EXPECT_EQ(scene.Get<CharacterMover>(kRole).velocity.x, SimFixed::kZero);
}

TEST(CharacterMover, BlockingColliderStopsItUntilSwitchedOffOrIgnored) {
  const SceneObject block = At(60, V(2, 1, 0), Box(0.5, 1, 3, kZoneLayer));
  // Variant 0 leaves the block solid, 1 disables its collider, and 2 makes the mover ignore its
  // layer. The near face is at 2 - 0.5 = 1.5; a free mover gets about 6 units in 60 steps, well
  // past it.
  for (const int variant : {0, 1, 2}) {
    SceneObject role = Role(V(0, 0, 0), V(1, 0, 0));
    if (variant == 2) role.mover->ignoreLayers = LayerMask::Of(kZoneLayer);
    PhysicsTestScene scene(PitchWith({block, role}));
    if (variant == 1) scene.Get<SimCollider>(60).SetEnabled(false);
    for (int i = 0; i < 60; ++i) scene.Step();
    const double x = scene.Get<SimTransform>(kRole).position.x.ToDouble();
    if (variant == 0) {
      EXPECT_NEAR(x, 1.5 - 0.3, 1e-3);
    } else {
      EXPECT_GT(x, 5.0) << "variant " << variant;
    }
  }
}

TEST(CharacterMover, FallsUntilItLands) {
  // A drop of 2 at gravity 20 takes about 0.45 s, or 27 steps, so the 61 steps below leave ample
  // time to land.
  PhysicsTestScene scene(PitchWith({Role(V(0, 2, 0), V(0, 0, 0))}));
  scene.Step();
  EXPECT_FALSE(static_cast<bool>(scene.Get<CharacterMover>(kRole).grounded));
  EXPECT_LT(scene.Get<SimTransform>(kRole).position.y.ToDouble(), 2.0);
  for (int i = 0; i < 60; ++i) scene.Step();
  EXPECT_TRUE(static_cast<bool>(scene.Get<CharacterMover>(kRole).grounded));
  EXPECT_NEAR(scene.Get<SimTransform>(kRole).position.y.ToDouble(), 0.0, 1e-3);
  EXPECT_EQ(scene.Get<CharacterMover>(kRole).velocity.y, SimFixed::kZero);
}

// A walker that may not climb is pushed out of a box through a side, never onto its top, even from
// deep inside a box whose top is nearer than its sides; one that may climbs onto it.
TEST(CharacterMover, WalkerThatPreventsClimbingIsPushedOutSidewaysNeverUp) {
  const SceneObject low = At(60, V(0, 0, 0), Box(3, 1, 3, kZoneLayer));  // top at 1, sides 3 away
  for (const bool preventClimbing : {true, false}) {
    SCOPED_TRACE(preventClimbing ? "prevents climbing" : "climbs");
    // From x = 0.5 the side at 3 is 2.5 away and the top only 1, so choosing the shortest way out
    // would go up. Leaving sideways ends at 3 plus the radius, 3.3.
    SceneObject role = Role(V(0.5, 0, 0), V(0, 0, 0));
    role.mover->preventClimbing = SimBool::From(preventClimbing);
    PhysicsTestScene scene(PitchWith({low, role}));
    scene.Step();
    const SimVector3& at = scene.Get<SimTransform>(kRole).position;
    if (preventClimbing) {
      EXPECT_EQ(at.y, SimFixed::kZero);
      EXPECT_NEAR(at.x.ToDouble(), 3.3, 2e-3) << "out through the nearest side";
      EXPECT_FALSE(CharacterMover::DeepestPenetration(scene.Current(), scene.Find(kRole)));
    } else {
      EXPECT_NEAR(at.y.ToDouble(), 1.0, 2e-3) << "put on the top";
    }
  }

  // Walking at a tall box it slides along the side on the ground; walking off the top of one it
  // falls to the ground.
  SceneObject walker = Role(V(0, 0, 0), V(1, 0, 0.2));
  walker.mover->preventClimbing = SimBool::From(true);
  SceneObject onTop = Role(V(-5, 2, -5), V(0, 0, 1));
  // Both movers share one scene, so the second needs its own label to be looked up.
  onTop.label = kRole + 1;
  onTop.mover->preventClimbing = SimBool::From(true);
  PhysicsTestScene walk(PitchWith({At(60, V(3, 0, 0), Box(1, 2, 4, kZoneLayer)),
                                   At(61, V(-5, 1, -5), Box(1, 1, 1, kZoneLayer)), walker, onTop}));
  // In 90 steps, 1.5 s, the walker slides about 1.8 along z and stays beside the box, which
  // reaches z = 4. The other mover starts 1 unit from its box's edge at z = -4, so there is time
  // to cross it and fall.
  for (int i = 0; i < 90; ++i) walk.Step();
  const SimVector3& at = walk.Get<SimTransform>(kRole).position;
  EXPECT_NEAR(at.x.ToDouble(), 2 - 0.3, 2e-3);
  EXPECT_GT(at.z.ToDouble(), 1.0) << "slides along the side";
  EXPECT_EQ(at.y, SimFixed::kZero);
  EXPECT_TRUE(static_cast<bool>(walk.Get<CharacterMover>(kRole).grounded));
  EXPECT_GT(walk.Get<SimTransform>(kRole + 1).position.z.ToDouble(), -3.0) << "walked off the top";
  EXPECT_NEAR(walk.Get<SimTransform>(kRole + 1).position.y.ToDouble(), 0.0, 1e-3)
      << "and landed on the ground";
  EXPECT_TRUE(static_cast<bool>(walk.Get<CharacterMover>(kRole + 1).grounded));
}

TEST(CharacterMover, DeepestPenetrationNamesTheColliderAndTheDepth) {
  SceneObject inside = Role(V(1.7, 0, 0), V(0, 0, 0));
  SceneObject clear = Role(V(-3, 0, 0), V(0, 0, 0));
  clear.label = kRole + 1;
  // The scene is not stepped before the query, since a step could push the mover out and leave no
  // overlap to measure.
  PhysicsTestScene scene(PitchWith({At(60, V(2.5, 1, 0), Box(0.6, 1, 1, kZoneLayer)), inside, clear}));
  const auto found = CharacterMover::DeepestPenetration(scene.Current(), scene.Find(kRole));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->blocker, scene.Find(60));
  // The mover reaches 1.7 + 0.3 = 2.0 and the box begins at 2.5 - 0.6 = 1.9, which makes the depth
  // 0.1.
  EXPECT_NEAR(found->depth.ToDouble(), 1.7 + 0.3 - 1.9, 2e-3);
  EXPECT_FALSE(CharacterMover::DeepestPenetration(scene.Current(), scene.Find(kRole + 1)))
      << "standing on the ground is no overlap";
}

}  // namespace
}  // namespace simfw::testing

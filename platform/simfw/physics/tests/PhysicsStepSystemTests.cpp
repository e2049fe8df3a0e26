/*
 * Runs small scenes through the physics step and compares positions, velocities and logged
 * contacts with values worked out by hand, or with a second scene that must agree with the first.
 * A case puts its own objects on top of the shared pitch, steps the scene, then reads components
 * back by entity id and contacts from the log. Components can also be changed between steps, which
 * is how the resting-ball and trigger cases check that the next tick sees the change. Where two
 * scenes have to match over a whole run, their checksums are compared after each tick, so a
 * failure names the first tick that differs.
 */
#include "platform/simfw/physics/PhysicsStepSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/simfw/physics/PhysicsContacts.h"
#include "platform/simfw/physics/tests/PhysicsTestScene.h"
#include "platform/simfw/session/SyncTest.h"

namespace simfw::testing {
namespace {

constexpr std::int32_t kBall = 40;
constexpr std::int32_t kZone = 70;

// The radius of 0.11 is repeated as a plain number in the expectations below: a ball resting on
// the ground at y = 0 has its centre at 0.11, and one touching a wall at x = 10 has it at 9.89.
SceneObject Ball(const SimVector3& at, const SimVector3& velocity) {
  SceneObject o = At(kBall, at, Sphere(0.11));
  o.body = SimBody{};
  o.body->velocity = velocity;
  return o;
}

std::vector<SceneObject> PitchWith(std::vector<SceneObject> extra) {
  std::vector<SceneObject> objects = Pitch();
  objects.insert(objects.end(), extra.begin(), extra.end());
  return objects;
}

// Matches by substring, so "Collision" drops both the entered and the staying lines and leaves the
// trigger lines in their logged order.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& what) {
  std::vector<std::string> kept;
  std::copy_if(log.begin(), log.end(), std::back_inserter(kept), [&](const std::string& l) { return l.find(what) == std::string::npos; });
  return kept;
}

TEST(PhysicsStepSystem, BallBouncesLowerEachTimeAndComesToRest) {
  PhysicsTestScene scene(PitchWith({Ball(V(0, 2, 0), V(0, 0, 0))}));
  std::vector<double> apexes;
  double previousVy = 0;
  for (int i = 0; i < 600; ++i) {
    scene.Step();
    const double vy = scene.Get<SimBody>(kBall).velocity.y.ToDouble();
    // The vertical speed turning from positive to zero or below marks the top of a bounce. The
    // height is sampled after that tick, so it can miss the true top by a little, which the
    // tolerance on the first apex allows for.
    if (previousVy > 0 && vy <= 0) apexes.push_back(scene.Get<SimTransform>(kBall).position.y.ToDouble());
    previousVy = vy;
  }
  ASSERT_GE(apexes.size(), 3U);
  // A bounce keeps the combined bounciness as a share of the speed, and height goes with the
  // square of speed: 0.11 + 1.89 * 0.4225 is about 0.909 for the first apex.
  EXPECT_NEAR(apexes[0], 0.11 + (2 - 0.11) * 0.65 * 0.65, 0.05) << "combined bounciness (0.8 + 0.5) / 2";
  EXPECT_LT(apexes[1], apexes[0]);
  const SimTransform& t = scene.Get<SimTransform>(kBall);
  EXPECT_NEAR(t.position.y.ToDouble(), 0.11, 0.005);
  EXPECT_NEAR(scene.Get<SimBody>(kBall).velocity.y.ToDouble(), 0.0, 0.2);
  const std::vector<std::string>& log = scene.Log();
  ASSERT_FALSE(log.empty());
  // The log outlives the steps, so its front is the first touch of the ground and its back is the
  // contact of the 600th tick.
  EXPECT_EQ(log.front(), "CollisionEntered 1 40");
  EXPECT_EQ(log.back(), "CollisionStaying 1 40") << "resting on the ground";
}

TEST(PhysicsStepSystem, FastBallBouncesOffAWallAndNeverPassesIt) {
  // Past 16 sub-steps of the radius (about 53 units/s here) the sweep alone keeps it out; a thin
  // wall in the way tests the same without the depth of a thick one to fall back on.
  for (const bool thin : {false, true}) {
    // At 400 units/s the ball covers about 6.67 units in a tick. From x = 2 that would end near
    // 8.67, far beyond the thin wall at 5, so a test of the end position alone would miss the
    // wall.
    for (const double speed : {5.0, 30.0, 60.0, 400.0}) {
      SCOPED_TRACE(::testing::Message() << speed << (thin ? ", thin wall" : ""));
      SceneObject ball = Ball(V(thin ? 2 : 8, 0.11, 0), V(speed, 0, 0));
      // Without gravity the ball should reach the wall at its starting speed, which lets the
      // rebound be checked to within 1%.
      ball.body->ignoreGravity = SimBool::From(true);
      // The side of the wall facing the ball. Box takes half extents, so the thin wall is 0.04
      // thick and starts at 4.98; the ball's centre may get to 4.87 there, and to 9.89 at the
      // pitch wall.
      const double face = thin ? 5 - 0.02 : 10;
      PhysicsTestScene scene(thin ? PitchWith({ball, At(6, V(5, 1, 0), Box(0.02, 1, 12))})
                                  : PitchWith({ball}));
      double slowest = speed;
      // The loop ends at the first tick with a negative x speed. The slowest run, 5 units/s over
      // the 2.87 units to the thin wall, needs about 35 ticks, so 40 are enough.
      for (int i = 0; i < 40 && slowest > 0; ++i) {
        scene.Step();
        ASSERT_LE(scene.Get<SimTransform>(kBall).position.x.ToDouble(), face - 0.11 + 1e-3) << "tick " << i;
        slowest = std::min(slowest, scene.Get<SimBody>(kBall).velocity.x.ToDouble());
      }
      EXPECT_NEAR(slowest, -0.65 * speed, 0.01 * speed) << "came back at the combined bounciness";
      // Zero shows that the contact itself stopped the ball, not the later correction that returns
      // a body to the world box.
      EXPECT_EQ(scene.Current().GetSingleton<PhysicsContacts>()->bodiesPutBack, 0U);
    }
  }
}

// The end-wall case: a ball rolling on the ground into the foot of a wall leaves by the face it
// came in through, never through the ground below.
TEST(PhysicsStepSystem, BallRollingIntoTheFootOfAWallStaysAboveTheGround) {
  for (const double speed : {8.0, 17.0, 120.0}) {
    SCOPED_TRACE(speed);
    // The sideways quarter of the speed makes the ball meet the wall at a slant, so that ground
    // and wall act on it together. At 120 units/s it moves 2 units along x in a tick, with 2.89 to
    // go to the wall.
    PhysicsTestScene scene(PitchWith({Ball(V(7, 0.11, 3), V(speed, 0, speed / 4))}));
    for (int i = 0; i < 90; ++i) {
      scene.Step();
      const SimVector3& at = scene.Get<SimTransform>(kBall).position;
      ASSERT_GE(at.y.ToDouble(), 0.11 - 2e-3) << "tick " << i;
      ASSERT_LE(std::abs(at.x.ToDouble()), 10 - 0.11 + 1e-3) << "tick " << i;
      ASSERT_LE(std::abs(at.z.ToDouble()), 10 - 0.11 + 1e-3) << "tick " << i;
    }
    EXPECT_EQ(scene.Current().GetSingleton<PhysicsContacts>()->bodiesPutBack, 0U);
  }
}

TEST(PhysicsStepSystem, BodyFoundOutsideTheWorldBoxIsPutBackAtTheNearestPointInside) {
  const struct {
    SimVector3 at;
    SimVector3 velocity;
    SimVector3 putBack;  // where its centre is after the step
  } cases[] = {
      {V(0, -3, 2), V(1, -5, 0), V(1.0 / 60, 0.11, 2)},     // under the ground: lifted, still sliding along x
      {V(15, 0.5, -3), V(4, 0, 0), V(10 - 0.11, 0.5, -3)},  // beyond a wall
  };
  for (const auto& c : cases) {
    SceneObject ball = Ball(c.at, c.velocity);
    // With gravity off, the height after the step comes from the put-back alone: 0.11 in the first
    // case, and an unchanged 0.5 in the second.
    ball.body->ignoreGravity = SimBool::From(true);
    PhysicsTestScene scene(PitchWith({ball}));
    scene.Step();
    const SimVector3& at = scene.Get<SimTransform>(kBall).position;
    EXPECT_NEAR(at.x.ToDouble(), c.putBack.x.ToDouble(), 2e-3);
    EXPECT_NEAR(at.y.ToDouble(), c.putBack.y.ToDouble(), 2e-3);
    EXPECT_NEAR(at.z.ToDouble(), c.putBack.z.ToDouble(), 2e-3);
    const SimVector3& v = scene.Get<SimBody>(kBall).velocity;
    EXPECT_GE(v.y.ToDouble(), 0.0) << "no velocity out of the box is left";
    // One limit serves both cases: the first may keep its slide of 1 along x, while the 4 that
    // pointed out through the wall in the second has to be gone.
    EXPECT_LE(v.x.ToDouble(), 1.0);
    EXPECT_EQ(scene.Current().GetSingleton<PhysicsContacts>()->bodiesPutBack, 1U);
    for (int i = 0; i < 30; ++i) scene.Step();
    // The count adds up over the run, so a value still at 1 after 30 more ticks means the body was
    // not put back a second time.
    EXPECT_EQ(scene.Current().GetSingleton<PhysicsContacts>()->bodiesPutBack, 1U) << "play goes on inside";
  }
}

TEST(PhysicsStepSystem, FrictionDragAndSwitchedOffBodies) {
  SceneObject rolling = Ball(V(0, 0.11, 0), V(4, 0, 0));
  PhysicsTestScene scene(PitchWith({rolling}));
  for (int i = 0; i < 30; ++i) scene.Step();
  EXPECT_LT(scene.Get<SimBody>(kBall).velocity.x.ToDouble(), 4.0) << "ground friction brakes it";

  SceneObject dragged = Ball(V(0, 5, 0), V(4, 0, 0));
  dragged.body->ignoreGravity = SimBool::From(true);
  dragged.body->drag = F(1);
  PhysicsTestScene drag(PitchWith({dragged}));
  drag.Step();
  // One tick of drag takes off drag times the tick length: 4 * (1 - 1/60) is about 3.933.
  EXPECT_NEAR(drag.Get<SimBody>(kBall).velocity.x.ToDouble(), 4 * (1 - 1.0 / 60), 1e-3);

  SceneObject off = Ball(V(0, 5, 0), V(4, 0, 0));
  off.body->SetEnabled(false);
  PhysicsTestScene still(PitchWith({off}));
  still.Step();
  // Exact equality, since a switched-off body is moved neither by its velocity nor by gravity,
  // although both are set to act here.
  EXPECT_EQ(still.Get<SimTransform>(kBall).position, V(0, 5, 0));

  SceneObject spinning = Ball(V(0, 5, 0), V(0, 0, 0));
  spinning.body->ignoreGravity = SimBool::From(true);
  // Half a turn per second about y. Thirty ticks are half a second, which gives the quarter turn,
  // in degrees, expected below.
  spinning.body->angularVelocity = V(0, 3.14159265, 0);
  PhysicsTestScene spin(PitchWith({spinning}));
  for (int i = 0; i < 30; ++i) spin.Step();
  EXPECT_NEAR(SimQuaternion::Angle(SimQuaternion::kIdentity, spin.Get<SimTransform>(kBall).rotation).ToDouble(), 90.0, 0.05);
}

// A ball at rest on a block takes the same step tick after tick. When the block or the ball changes,
// it goes on exactly as the same ball put on the changed block in a new scene does (the two scenes
// stepped by turns on one thread), and falls where nothing holds it any more.
TEST(PhysicsStepSystem, BallAtRestFollowsAChangeToWhatHoldsIt) {
  using Change = std::function<void(SimCollider& block, SimTransform& at, SimBody& ball)>;
  const struct {
    std::string name;
    Change change;
    bool falls;
  } cases[] = {
      {"nothing changes", [](SimCollider&, SimTransform&, SimBody&) {}, false},
      {"block lowered", [](SimCollider&, SimTransform& at, SimBody&) { at.position.y = at.position.y - F(0.5); }, true},
      {"block raised a little", [](SimCollider&, SimTransform& at, SimBody&) { at.position.y = at.position.y + F(0.05); }, false},
      {"block slid aside", [](SimCollider&, SimTransform& at, SimBody&) { at.position.x = at.position.x + F(3); }, true},
      {"block switched off", [](SimCollider& block, SimTransform&, SimBody&) { block.SetEnabled(false); }, true},
      {"block made a trigger", [](SimCollider& block, SimTransform&, SimBody&) { block.isTrigger = SimBool::From(true); }, true},
      {"ball ignores the block's layer", [](SimCollider&, SimTransform&, SimBody& ball) { ball.ignoreLayers = LayerMask::Of(kWallLayer); },
       true},
  };
  constexpr std::int32_t kBlock = 6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The block's top is at 1 + 0.5 = 1.5, so the ball rests with its centre at 1.61. No layer is
    // passed to Box, and the case that ignores kWallLayer relies on the block being in that layer.
    SceneObject block = At(kBlock, V(0, 1, 0), Box(1, 0.5, 1));
    PhysicsTestScene scene(PitchWith({block, Ball(V(0, 1.61, 0), V(0, 0, 0))}));
    for (int i = 0; i < 20; ++i) scene.Step();
    // A copy and not a reference, because the component in the frame changes as the scene steps
    // on. The extra step after it proves that the ball has settled to the exact value.
    const SimTransform rest = scene.Get<SimTransform>(kBall);
    scene.Step();
    ASSERT_EQ(scene.Get<SimTransform>(kBall).position, rest.position) << "at rest";
    ASSERT_EQ(scene.Get<SimBody>(kBall).velocity, SimVector3::kZero);

    SceneObject ball = Ball(rest.position, SimVector3::kZero);
    c.change(scene.Get<SimCollider>(kBlock), scene.Get<SimTransform>(kBlock), scene.Get<SimBody>(kBall));
    // The same change goes to the running scene and to the objects the new scene is built from.
    // Leaving one out would make the checksums differ for a reason that has nothing to do with the
    // step.
    c.change(*block.collider, block.transform, *ball.body);
    PhysicsTestScene fresh(PitchWith({block, ball}));
    for (int i = 0; i < 30; ++i) {
      // Stepping the scenes by turns means that anything remembered from one scene's tick is still
      // around when the other's begins; if it were used for the wrong scene, the checksums could
      // drift apart.
      scene.Step();
      fresh.Step();
      ASSERT_EQ(scene.SceneChecksum(), fresh.SceneChecksum()) << "tick " << i;
    }
    // The margin of 0.1 separates a fall from small corrections. Raising the block by 0.05 lifts
    // the ball, so that case counts as not falling.
    EXPECT_EQ(scene.Get<SimTransform>(kBall).position.y < rest.position.y - F(0.1), c.falls);
  }
}

// A ball at rest on the ground partly inside a collider that blocks nothing (a trigger, or a box switched
// off): changing that collider leaves the ball at rest until it blocks, and the ball and its
// contacts go on exactly as in a new scene of the changed collider.
TEST(PhysicsStepSystem, BallAtRestFollowsACollidersChangeOnceItBlocks) {
  using Change = std::function<void(SimCollider& cover, SimTransform& at)>;
  // Its side 0.05 from the ball's centre: once it blocks, the ball is pushed aside.
  const SceneObject trigger = At(kZone, V(1.05, 0.5, 0), Trigger(1, 1, 1));
  // Same place and size as the trigger, so both covers reach 0.06 into the ball (0.11 less 0.05)
  // and differ just in why they do not block.
  SceneObject switchedOff = At(kZone, V(1.05, 0.5, 0), Box(1, 1, 1));
  switchedOff.collider->SetEnabled(false);
  const struct {
    std::string name;
    SceneObject cover;
    Change change;
    bool moves;
  } cases[] = {
      {"trigger moved off the ball", trigger, [](SimCollider&, SimTransform& at) { at.position.x = at.position.x + F(3); }, false},
      {"trigger grown", trigger, [](SimCollider& cover, SimTransform&) { cover.halfExtents = V(2, 2, 2); }, false},
      {"trigger made solid", trigger, [](SimCollider& cover, SimTransform&) { cover.isTrigger = SimBool::From(false); }, true},
      {"switched-off box moved", switchedOff, [](SimCollider&, SimTransform& at) { at.position.x = at.position.x + F(0.5); }, false},
      {"switched-off box switched on", switchedOff, [](SimCollider& cover, SimTransform&) { cover.SetEnabled(true); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene scene(PitchWith({c.cover, Ball(V(0, 0.11, 0), V(0, 0, 0))}));
    for (int i = 0; i < 20; ++i) scene.Step();
    const SimTransform rest = scene.Get<SimTransform>(kBall);
    scene.Step();
    ASSERT_EQ(scene.Get<SimTransform>(kBall).position, rest.position) << "at rest";

    // The case table is const and its cover is the starting state, so the change is made to a
    // copy.
    SceneObject cover = c.cover;
    c.change(scene.Get<SimCollider>(kZone), scene.Get<SimTransform>(kZone));
    c.change(*cover.collider, cover.transform);
    PhysicsTestScene fresh(PitchWith({cover, Ball(rest.position, SimVector3::kZero)}));
    for (int i = 0; i < 30; ++i) {
      scene.Step();
      fresh.Step();
      ASSERT_EQ(scene.SceneChecksum(), fresh.SceneChecksum()) << "tick " << i;
    }
    // Compared exactly: a change to a collider that still blocks nothing must not shift the ball
    // by even the smallest fixed-point step.
    EXPECT_EQ(scene.Get<SimTransform>(kBall).position != rest.position, c.moves);
  }
}

// Two frames of one scene stepped by turns on one thread, each ball at rest on its block: lowering
// one frame's block drops that frame's ball only, however long the other's has been at rest.
TEST(PhysicsStepSystem, BallsAtRestInTwoFramesFollowTheirOwnBlocks) {
  constexpr std::int32_t kBlock = 6;
  // A factory gives both scenes equal but separate objects, so that entity ids and positions match
  // and nothing but the frame tells them apart.
  const auto make = [] { return PitchWith({At(kBlock, V(0, 1, 0), Box(1, 0.5, 1)), Ball(V(0, 1.61, 0), V(0, 0, 0))}); };
  PhysicsTestScene kept(make());
  PhysicsTestScene lowered(make());
  for (int i = 0; i < 25; ++i) {
    kept.Step();
    lowered.Step();
  }
  const SimTransform rest = kept.Get<SimTransform>(kBall);
  ASSERT_EQ(lowered.Get<SimTransform>(kBall).position, rest.position);
  // Lowered in one frame after both balls have come to rest at the same point. A resting state
  // looked up by entity id alone would mix the two up, as the ids are the same.
  lowered.Get<SimTransform>(kBlock).position.y = lowered.Get<SimTransform>(kBlock).position.y - F(0.5);
  for (int i = 0; i < 30; ++i) {
    kept.Step();
    lowered.Step();
  }
  EXPECT_EQ(kept.Get<SimTransform>(kBall).position, rest.position);
  EXPECT_LT(lowered.Get<SimTransform>(kBall).position.y, rest.position.y - F(0.1));
}

// A ball rolling through a trigger box, saved before it reaches the trigger and replayed.
TEST(PhysicsStepSystem, TriggerEnterStayExitReplaysAcrossARollback) {
  // At 6 units/s the ball moves 0.1 in a tick. It is at x = -2 when the frame is saved after 10
  // ticks, and touches the trigger at x = -1.11, about 9 ticks later.
  SceneObject ball = Ball(V(-3, 0.5, 0), V(6, 0, 0));
  ball.body->ignoreGravity = SimBool::From(true);
  PhysicsTestScene scene(PitchWith({ball, At(kZone, V(0, 0.5, 0), Trigger(1, 1, 1))}));
  for (int i = 0; i < 10; ++i) scene.Step();
  const std::unique_ptr<Frame> saved = scene.Save();
  const std::size_t logged = scene.Log().size();
  for (int i = 0; i < 60; ++i) scene.Step();
  // Just the lines added after the save, collisions included, since the replay is compared with
  // the whole of them.
  const std::vector<std::string> first(scene.Log().begin() + static_cast<std::ptrdiff_t>(logged), scene.Log().end());

  const std::vector<std::string> triggers = Without(first, "Collision");
  ASSERT_GE(triggers.size(), 3U);
  // The trigger's id comes first in a trigger line, even though 70 is the larger of the two.
  EXPECT_EQ(triggers.front(), "TriggerEntered 70 40");
  EXPECT_EQ(triggers.back(), "TriggerExited 70 40");
  for (std::size_t i = 1; i + 1 < triggers.size(); ++i) EXPECT_EQ(triggers[i], "TriggerStaying 70 40");
  // The exit line is taken off the count. The ball overlaps from x = -1.11 to 1.11, 2.22 units at
  // 0.1 a tick, so about 22 lines are expected, give or take a tick at either end.
  EXPECT_NEAR(static_cast<double>(triggers.size() - 1), (2 + 0.22) / 6 * 60, 1.5) << "inside for the ticks it overlaps";

  scene.Restore(*saved);
  // The log is cut back by hand to its length at the save; otherwise the replayed lines would
  // follow those of the first run and the comparison would fail.
  scene.Log().resize(logged);
  for (int i = 0; i < 60; ++i) scene.Step();
  const std::vector<std::string> replay(scene.Log().begin() + static_cast<std::ptrdiff_t>(logged), scene.Log().end());
  EXPECT_EQ(replay, first);
}

TEST(PhysicsStepSystem, SwitchingOffEndsContactsAndKinematicCollidersMeetTriggers) {
  SceneObject role = At(50, V(0, 0, 0), Sphere(0.3, 0));
  // A mover and no body: a character's collider meets triggers all the same.
  role.mover = CharacterMover{};
  PhysicsTestScene scene(PitchWith({role, At(kZone, V(0, 0.5, 0), Trigger(1, 1, 1))}));
  scene.Step();
  scene.Step();
  // Switching the trigger off must still report the end of the overlap once, on the next step, and
  // not just drop it.
  scene.Get<SimCollider>(kZone).SetEnabled(false);
  scene.Step();
  EXPECT_EQ(Without(scene.Log(), "Collision"),
            (std::vector<std::string>{"TriggerEntered 70 50", "TriggerStaying 70 50", "TriggerExited 70 50"}));
}

// Kinematic colliders (switched-off bodies) around a trigger: the ones inside it meet it, wherever the
// others are.
TEST(PhysicsStepSystem, OnlyTheMoversInsideATriggerMeetIt) {
  const struct {
    std::string name;
    std::vector<double> moversX;  // entities 200, 201, ...
    std::vector<std::string> log;
  } cases[] = {
      {"the last inside, the others far on both sides", {-8, 8, 0.5}, {"TriggerEntered 70 202"}},
      {"the first inside", {0, 8, -8}, {"TriggerEntered 70 200"}},
      {"one each side, none inside", {-3, 3}, {}},
      {"all far on one side", {6, 7, 8}, {}},
  };
  for (const auto& c : cases) {
    std::vector<SceneObject> objects = PitchWith({At(kZone, V(0, 1, 0), Trigger(1, 1, 1))});
    // Ids follow the order of the list, not the position along x: in the first case the mover at
    // 0.5 is third, hence 202. A single step is taken, so a mover inside logs an entry and nothing
    // else.
    for (std::size_t i = 0; i < c.moversX.size(); ++i) {
      SceneObject still = At(200 + static_cast<std::int32_t>(i), V(c.moversX[i], 1, 0), Sphere(0.2));
      still.body = SimBody{};
      still.body->SetEnabled(false);
      objects.push_back(still);
    }
    PhysicsTestScene scene(objects);
    scene.Step();
    EXPECT_EQ(Without(scene.Log(), "Collision"), c.log) << c.name;
  }
}

// A trigger over one of two still kinematic colliders, and then a change before the next tick: the
// overlaps follow whichever side changed, also when the others kept their places.
TEST(PhysicsStepSystem, TriggerOverlapsFollowTheSideThatChanged) {
  constexpr std::int32_t kOff = 71;  // a second trigger, switched off
  const struct {
    std::string name;
    std::function<void(PhysicsTestScene&)> change;
    std::vector<std::string> log;
  } cases[] = {
      {"nothing", [](PhysicsTestScene&) {}, {"TriggerStaying 70 200"}},
      {"the trigger moves onto the other",
       [](PhysicsTestScene& s) { s.Get<SimTransform>(kZone).position.x = F(5); },
       {"TriggerExited 70 200", "TriggerEntered 70 201"}},
      {"the trigger grows over both", [](PhysicsTestScene& s) { s.Get<SimCollider>(kZone).halfExtents.x = F(6); },
       {"TriggerStaying 70 200", "TriggerEntered 70 201"}},
      {"the inside one moves out", [](PhysicsTestScene& s) { s.Get<SimTransform>(200).position.x = F(-5); },
       {"TriggerExited 70 200"}},
      {"the outside one moves in", [](PhysicsTestScene& s) { s.Get<SimTransform>(201).position.x = F(0.5); },
       {"TriggerStaying 70 200", "TriggerEntered 70 201"}},
      {"a trigger over the outside one comes on", [](PhysicsTestScene& s) { s.Get<SimCollider>(kOff).SetEnabled(true); },
       {"TriggerStaying 70 200", "TriggerEntered 71 201"}},
      {"the trigger goes off", [](PhysicsTestScene& s) { s.Get<SimCollider>(kZone).SetEnabled(false); },
       {"TriggerExited 70 200"}},
      // Changes over two ticks, the log of the second kept.
      {"the triggers take turns",
       [](PhysicsTestScene& s) {
         // Over the first tick the overlaps pass from trigger 70 to 71; the second tick passes
         // them back, so one entry and one exit are due in the same step.
         s.Get<SimCollider>(kZone).SetEnabled(false);
         s.Get<SimCollider>(kOff).SetEnabled(true);
         s.Step();
         s.Log().clear();
         s.Get<SimCollider>(kZone).SetEnabled(true);
         s.Get<SimCollider>(kOff).SetEnabled(false);
       },
       {"TriggerEntered 70 200", "TriggerExited 71 201"}},
      {"the second trigger comes back after the outside one moved while it was off",
       [](PhysicsTestScene& s) {
         s.Get<SimCollider>(kOff).SetEnabled(true);
         s.Step();
         s.Get<SimCollider>(kOff).SetEnabled(false);
         // The body moves while the second trigger is off and is still inside its span of 4 to 6.
         // When the trigger returns, the overlap has to be found at the new place and logged as a
         // fresh entry.
         s.Get<SimTransform>(201).position.x = F(5.1);
         s.Step();
         s.Log().clear();
         s.Get<SimCollider>(kOff).SetEnabled(true);
       },
       {"TriggerStaying 70 200", "TriggerEntered 71 201"}},
  };
  // A ball at rest away from the triggers has the static colliders checked in every step: the
  // triggers' changes are seen all the same.
  for (const bool ballAtRest : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(ballAtRest ? "ball at rest" : "no ball");
      SceneObject off = At(kOff, V(5, 1, 0), Trigger(1, 1, 1));
      off.collider->SetEnabled(false);
      std::vector<SceneObject> objects = PitchWith({At(kZone, V(0, 1, 0), Trigger(1, 1, 1)), off});
      for (const double x : {0.0, 5.0}) {
        // Gives entity 200 at x = 0, inside the first trigger, and 201 at x = 5, inside the second
        // one, which starts switched off.
        SceneObject still = At(200 + static_cast<std::int32_t>(x / 5), V(x, 1, 0), Sphere(0.2));
        still.body = SimBody{};
        still.body->SetEnabled(false);
        objects.push_back(still);
      }
      if (ballAtRest) {
        // Far enough along z to stay clear of both triggers, even when the first one grows to 6
        // along x, so the ball adds no trigger lines.
        objects.push_back(Ball(V(-6, 0.11, -6), SimVector3::kZero));
      }
      PhysicsTestScene scene(objects);
      // Without a ball, two steps are enough to get past the entry, so an unchanged overlap logs
      // as staying. With one, 20 give the ball time to settle.
      for (int i = 0; i < (ballAtRest ? 20 : 2); ++i) scene.Step();
      if (ballAtRest) {
        const SimVector3 rest = scene.Get<SimTransform>(kBall).position;
        scene.Step();
        ASSERT_EQ(scene.Get<SimTransform>(kBall).position, rest) << "at rest";
      }
      // Cleared before the change, because the cases that take two ticks clear the log again
      // themselves and must end with the last step's lines.
      scene.Log().clear();
      c.change(scene);
      scene.Step();
      EXPECT_EQ(Without(scene.Log(), "Collision"), c.log) << c.name;
    }
  }
}

// 40 triggers and 40 switched-off bodies (kinematic colliders) all at one spot: 1600 overlaps, of
// which the contact list keeps the first 256 in pair order, tick after tick.
TEST(PhysicsStepSystem, MoreTriggerOverlapsThanTheListHoldsKeepTheFirstInPairOrder) {
  std::vector<SceneObject> objects = Pitch();
  // The offsets reach 0.39 at most, well within the triggers' half extent of 1, so each trigger
  // overlaps each body.
  for (int i = 0; i < 40; ++i) objects.push_back(At(100 + i, V(0.01 * i, 1, 0), Trigger(1, 1, 1)));
  for (int i = 0; i < 40; ++i) {
    SceneObject still = At(200 + i, V(0, 1, 0.01 * i), Sphere(0.2));
    still.body = SimBody{};
    still.body->SetEnabled(false);
    objects.push_back(still);
  }
  PhysicsTestScene scene(objects);
  // The second pass shows that the same pairs were kept: a different choice would log entries and
  // exits among the staying lines.
  for (const std::string what : {"TriggerEntered", "TriggerStaying"}) {
    scene.Log().clear();
    scene.Step();
    std::vector<std::string> expected;
    // Pair order runs through the 40 bodies of one trigger before the next trigger. 256 is 6 * 40
    // + 16, so the last pair, at i = 255, is 106 with 215.
    for (int i = 0; expected.size() < 256; ++i) {
      expected.push_back(what + " " + std::to_string(100 + i / 40) + " " + std::to_string(200 + i % 40));
    }
    EXPECT_EQ(scene.Log(), expected);
  }
}

// Everything that moves or stops things, created in one order and in the reverse order.
std::vector<SceneObject> BusyScene() {
  std::vector<SceneObject> objects = PitchWith({At(kZone, V(3, 0.5, 0), Trigger(1, 1, 1)), At(71, V(-3, 0.5, 2), Trigger(1, 1, 1)),
                                                At(60, V(0, 1, 4), Box(2, 1, 0.5, kZoneLayer))});
  SceneObject ball = Ball(V(-5, 1.5, 0.3), V(9, 2, 4));
  objects.push_back(ball);
  for (int i = 0; i < 4; ++i) {
    SceneObject role = At(80 + i, V(-6 + 3 * i, 0, -3), Sphere(0.3, 0));
    role.mover = CharacterMover{};
    role.mover->maxSpeed = F(5);
    role.mover->radius = F(0.3);
    role.mover->height = F(1.8);
    // The x parts are -0.45, -0.15, 0.15 and 0.45, so the characters spread out as they walk
    // towards the box and the triggers.
    role.moveDirection = V(0.3 * (i - 1.5), 0, 1);
    objects.push_back(role);
  }
  return objects;
}

TEST(PhysicsStepSystem, ResultDoesNotDependOnCreationOrder) {
  // The objects keep their ids; the order in which they are created is the single difference
  // between the scenes.
  std::vector<SceneObject> reversed = BusyScene();
  std::reverse(reversed.begin(), reversed.end());
  PhysicsTestScene forward(BusyScene());
  PhysicsTestScene backward(reversed);
  for (int i = 0; i < 300; ++i) {
    forward.Step();
    backward.Step();
    ASSERT_EQ(forward.SceneChecksum(), backward.SceneChecksum()) << "tick " << i;
  }
  std::vector<std::string> a = forward.Log();
  std::vector<std::string> b = backward.Log();
  // Guards the comparison below, which two empty logs would also pass.
  EXPECT_GT(a.size(), 100U);
  // The order of lines within the log may follow creation order, so both logs are sorted first;
  // the contacts themselves, repeats included, must match.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b) << "the same contacts, in another order";
}

TEST(PhysicsStepSystem, SyncTestOfAPitchWithABouncingBallHasNoMismatch) {
  // The game is handed the address of this database, so it is declared before the sync test and
  // destroyed after it. Its settings are added before the game is made.
  AssetDatabase assets;
  PhysicsTestScene::AddSettings(assets);
  // The tick length is an integer division of the raw value of one, which keeps floating point out
  // of the simulated time.
  SyncTest sync(PhysicsTestScene::Config(SimFixed::FromRaw(SimFixed::kOneRaw / 60)),
                PhysicsTestScene::MakeGame(&assets, MatchScene(), nullptr), 8);
  // The source leaves the input as it finds it, so the ball moves by physics alone.
  sync.SetInputSource([](std::int32_t, TickInput&) {});
  sync.Start();
  for (int i = 0; i < 600; ++i) {
    // The message is built just when the step fails, so the mismatch is not read on ticks that
    // have none.
    ASSERT_TRUE(sync.Step()) << "tick " << sync.Mismatch()->tick << " differs in " << sync.Mismatch()->difference.region;
  }
}

}  // namespace
}  // namespace simfw::testing

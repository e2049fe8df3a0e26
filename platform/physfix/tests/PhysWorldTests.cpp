/*
 * Drives small scenes through the physics world and checks motion, contact events, ids, raycasts
 * and the random sequence. Most scenes start from a ball above a ground box, add what the case
 * needs, step a fixed number of times and then inspect the ball and the collected events. A step
 * is 1/50 s, so 100 steps are two seconds, and the expected positions follow from that. Results
 * with rounding or contact slop get a tolerance, while pure fixed-point results are compared
 * exactly. The last test pins a whole simulation to recorded values.
 */
#include "platform/physfix/PhysWorld.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/physfix/testing/PhysTestPitch.h"

namespace physfix {
namespace {

PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysFixed Ratio(std::int64_t n, std::int64_t d) { return PhysFixed::FromRatio(n, d); }
PhysVector3 Vec(PhysFixed x, PhysFixed y, PhysFixed z) { return {x, y, z}; }

// A ground box (top at y = 0) and a ball of radius 0.5 above it.
struct BallOnGround {
  // Must stay the first member: the initialiser of the ground below already creates a box in this
  // world.
  PhysWorld world;
  PhysColliderId ground;
  PhysBodyId ball;
  PhysColliderId ballCollider;

  // The box is 2 high and centred at y = -1, which puts its top at 0. It is created before the
  // ball and so takes the first collider slot, which decides the direction of the contact normal.
  explicit BallOnGround(PhysFixed height, PhysSurface ballSurface = {}, PhysSurface groundSurface = {})
      : ground(testing::AddStaticBox(world, {Int(0), Int(-1), Int(0)}, {Int(100), Int(2), Int(100)}, groundSurface)) {
    PhysBodyDef ballBody;
    ballBody.motion = PhysMotion::Dynamic;
    ballBody.position = {Int(0), height, Int(0)};
    ball = world.CreateBody(ballBody);
    PhysColliderDef sphere;
    sphere.surface = ballSurface;
    ballCollider = world.CreateCollider(ball, sphere);
  }

  // Looks the ball up by id on every call and dereferences the result, so it must not be used once
  // the ball is destroyed.
  PhysBodyState& Ball() { return *world.Body(ball); }

  PhysColliderId AddStaticBox(const PhysVector3& at, const PhysVector3& size, PhysSurface surface = {}, bool trigger = false) {
    return testing::AddStaticBox(world, at, size, surface, trigger);
  }
};

int CountEvents(const std::vector<PhysContactEvent>& log, PhysContactKind kind, PhysColliderId a, PhysColliderId b) {
  int count = 0;
  for (const PhysContactEvent& e : log) {
    // Callers need not know which collider has the lower slot, as the pair matches in either
    // order.
    if (e.kind == kind && ((e.a == a && e.b == b) || (e.a == b && e.b == a))) ++count;
  }
  return count;
}

std::vector<PhysContactEvent> StepFor(PhysWorld& world, int steps) {
  std::vector<PhysContactEvent> log;
  for (int i = 0; i < steps; ++i) {
    world.Step();
    // The event list is replaced by each step, so it has to be copied before the next one.
    log.insert(log.end(), world.Events().begin(), world.Events().end());
  }
  return log;
}

TEST(PhysWorld, BallSettlesOnTheGroundWithOneEnter) {
  BallOnGround scene(Int(2));
  const auto log = StepFor(scene.world, 300);
  EXPECT_NEAR(scene.Ball().position.y.AsDouble(), 0.5, 0.006);
  EXPECT_NEAR(scene.Ball().velocity.Magnitude().AsDouble(), 0.0, 1e-3);
  // One Enter and no Exit over 300 steps means the contact does not flicker while the ball comes
  // to rest.
  EXPECT_EQ(CountEvents(log, PhysContactKind::Enter, scene.ground, scene.ballCollider), 1);
  EXPECT_EQ(CountEvents(log, PhysContactKind::Exit, scene.ground, scene.ballCollider), 0);
  // Guards the back() below, which needs a non-empty list.
  ASSERT_FALSE(scene.world.Events().empty());
  const PhysContactEvent& resting = scene.world.Events().back();
  EXPECT_EQ(resting.kind, PhysContactKind::Stay);
  EXPECT_EQ(resting.normal, PhysVector3::kUp) << "from the ground (first slot) to the ball";
  EXPECT_NEAR(resting.point.y.AsDouble(), 0.0, 0.006);
}

TEST(PhysWorld, RestitutionScalesTheRebound) {
  // Both sides get the same surface, so the pair is expected to bounce at 0.6.
  const PhysSurface bouncy{Ratio(3, 10), Ratio(6, 10)};
  BallOnGround scene(Int(5), bouncy, bouncy);
  PhysFixed impact;
  PhysFixed rebound;
  // Ends at the first step that turns a downward velocity into an upward one, or after 200 steps
  // if there is no bounce, which the ASSERT below then reports.
  for (int i = 0; i < 200 && rebound.raw == 0; ++i) {
    const PhysFixed before = scene.Ball().velocity.y;
    scene.world.Step();
    if (before.raw < 0 && scene.Ball().velocity.y.raw > 0) {
      impact = before;
      rebound = scene.Ball().velocity.y;
    }
  }
  ASSERT_GT(rebound.raw, 0);
  // The impact speed is read before the step in which the ball bounces, so it lacks what that step
  // adds on the way down. The 0.25 leaves room for this.
  EXPECT_NEAR(rebound.AsDouble(), -0.6 * impact.AsDouble(), 0.25) << "impact " << impact.AsDouble();
  EXPECT_GE(scene.Ball().position.y.AsDouble(), 0.5 - 0.006) << "the bounce starts at the surface, not inside";
}

TEST(PhysWorld, BallRollingIntoAWallComesBack) {
  // Zero friction and full restitution, so the ball should return at the speed it came with.
  const PhysSurface slick{PhysFixed::kZero, PhysFixed::kOne};
  BallOnGround scene(PhysFixed::kHalf, slick, slick);
  // Centred at x = 5 and 2 wide, so the near face is at 4 and a ball of radius 0.5 touches it with
  // its centre at 3.5. At 8 m/s that takes about 22 of the 100 steps, which leaves time for the
  // Exit.
  const PhysColliderId wall = scene.AddStaticBox(Vec(Int(5), Int(1), Int(0)), Vec(Int(2), Int(2), Int(10)), slick);
  scene.Ball().velocity = Vec(Int(8), Int(0), Int(0));
  const auto log = StepFor(scene.world, 100);
  EXPECT_NEAR(scene.Ball().velocity.x.AsDouble(), -8.0, 0.05);
  EXPECT_LT(scene.Ball().position.x.AsDouble(), 3.5) << "never inside the wall (its face is at x = 4)";
  EXPECT_EQ(CountEvents(log, PhysContactKind::Enter, scene.ballCollider, wall), 1);
  EXPECT_EQ(CountEvents(log, PhysContactKind::Exit, scene.ballCollider, wall), 1);
}

TEST(PhysWorld, FastBallDoesNotTunnelThroughAThinWall) {
  BallOnGround scene(PhysFixed::kHalf);
  // The wall spans x = 4.95 to 5.05. Checked at step ends alone, the ball would be at 0, 4 and
  // then 8 and would not overlap it at any of them.
  scene.AddStaticBox(Vec(Int(5), Int(1), Int(0)), Vec(Ratio(1, 10), Int(2), Int(10)));
  scene.Ball().velocity = Vec(Int(200), Int(0), Int(0));  // 4 m a step, 40 times the wall's width
  StepFor(scene.world, 50);
  EXPECT_LT(scene.Ball().position.x.AsDouble(), 5.0);
}

TEST(PhysWorld, KinematicCapsulePushesTheBallAndReportsTheWall) {
  BallOnGround scene(PhysFixed::kHalf);
  const PhysColliderId wall = scene.AddStaticBox(Vec(Int(6), Int(1), Int(0)), Vec(Int(2), Int(2), Int(10)));
  PhysBodyDef heroBody;
  heroBody.motion = PhysMotion::Kinematic;
  // From x = -2 at 4 m/s for two seconds the hero ends at 6, in the middle of the wall that spans
  // 5 to 7. That is why the wall gives one Enter, while the ball, which can be knocked ahead and
  // caught again, is asked for at least one.
  heroBody.position = Vec(Int(-2), Int(1), Int(0));
  const PhysBodyId hero = scene.world.CreateBody(heroBody);
  PhysColliderDef capsule;
  capsule.shape = PhysShape::Capsule;
  const PhysColliderId heroCollider = scene.world.CreateCollider(hero, capsule);
  scene.world.Body(hero)->velocity = Vec(Int(4), Int(0), Int(0));
  const auto log = StepFor(scene.world, 100);
  EXPECT_EQ(scene.world.Body(hero)->velocity, Vec(Int(4), Int(0), Int(0))) << "nothing pushes a kinematic body";
  // The small tolerance is for the step length, which is 1/50 rounded down in fixed point.
  EXPECT_NEAR(scene.world.Body(hero)->position.x.AsDouble(), 6.0, 1e-6) << "it passes through the wall";
  EXPECT_GT(CountEvents(log, PhysContactKind::Enter, scene.ballCollider, heroCollider), 0);
  EXPECT_EQ(CountEvents(log, PhysContactKind::Enter, wall, heroCollider), 1);
  EXPECT_GT(scene.Ball().velocity.x.raw, 0);
}

TEST(PhysWorld, TriggerReportsOverlapsAndPushesNothing) {
  // With no friction against the ground, the speed can be compared exactly at the end.
  const PhysSurface slick{PhysFixed::kZero, PhysFixed::kZero};
  BallOnGround scene(PhysFixed::kHalf, slick, slick);
  // The gate spans x = 2.5 to 3.5, so the ball overlaps it while its centre is between 2 and 4. At
  // 5 m/s it travels 10 in the run and leaves on the far side.
  const PhysColliderId gate = scene.AddStaticBox(Vec(Int(3), Int(1), Int(0)), Vec(Int(1), Int(2), Int(2)), {}, true);
  scene.Ball().velocity = Vec(Int(5), Int(0), Int(0));
  const auto log = StepFor(scene.world, 100);
  EXPECT_EQ(scene.Ball().velocity.x, Int(5));
  EXPECT_EQ(CountEvents(log, PhysContactKind::Enter, scene.ballCollider, gate), 1);
  EXPECT_GT(CountEvents(log, PhysContactKind::Stay, scene.ballCollider, gate), 0);
  EXPECT_EQ(CountEvents(log, PhysContactKind::Exit, scene.ballCollider, gate), 1);
  for (const PhysContactEvent& e : log) {
    if (e.a == gate || e.b == gate) {
      EXPECT_TRUE(e.trigger);
    }
  }
}

TEST(PhysWorld, BodySettings) {
  BallOnGround scene(Int(3));
  PhysBodyState& ball = scene.Ball();
  ball.constraints = kPhysFreezePositionY;
  scene.world.Step();
  EXPECT_EQ(ball.position.y, Int(3)) << "frozen Y";
  // Gravity is switched off and the velocity cleared, so the force below is the sole source of
  // motion.
  ball.constraints = kPhysConstraintsNone;
  ball.SetUseGravity(false);
  ball.velocity = PhysVector3::kZero;
  ball.AddForce(Vec(Int(50), Int(0), Int(0)));  // mass 1, one step of 1/50 s (truncated): +1 m/s
  scene.world.Step();
  // One is 2^32 raw, and 1/50 of that rounds down to 85899345. Times 50 this gives 4294967250, 46
  // short of one.
  EXPECT_EQ(ball.velocity, Vec(PhysFixed::FromRaw(4294967250), Int(0), Int(0)));
  EXPECT_EQ(ball.force, PhysVector3::kZero) << "forces last one step";
  ball.drag = Int(5);  // 1 - 5 / 50 per step
  scene.world.Step();
  // The factor is 4294967296 - 5 * 85899345 = 3865470571 raw. Multiplied by the velocity above and
  // rounded down, it gives this value.
  EXPECT_EQ(ball.velocity.x.raw, 3865470529);  // 0.9 of it
  // The ball still has its velocity here, so an unchanged position shows that a disabled body is
  // not moved.
  ball.SetEnabled(false);
  const PhysVector3 parked = ball.position;
  scene.world.Step();
  EXPECT_EQ(ball.position, parked);
  ball.SetMotion(PhysMotion::Kinematic);
  // A kinematic body has an inverse mass of zero, which is why contacts cannot push it.
  EXPECT_EQ(ball.inverseMass, PhysFixed::kZero);
  ball.SetMotion(PhysMotion::Dynamic);
  ball.SetMass(Int(4));
  EXPECT_EQ(ball.inverseMass, Ratio(1, 4));
}

TEST(PhysWorld, IdsGoStaleAndSlotsAreReused) {
  BallOnGround scene(Int(1));
  StepFor(scene.world, 100);  // resting: the ball and the ground touch
  const PhysBodyId oldBall = scene.ball;
  // Destroying the body takes its collider along, so both ids stop resolving at once.
  scene.world.DestroyBody(oldBall);
  EXPECT_EQ(scene.world.Body(oldBall), nullptr);
  EXPECT_EQ(scene.world.Collider(scene.ballCollider), nullptr);
  EXPECT_TRUE(scene.world.BodyOf(scene.ballCollider).IsNone());
  scene.world.Step();
  EXPECT_TRUE(scene.world.Events().empty()) << "a destroyed collider leaves without an exit";
  const PhysBodyId reused = scene.world.CreateBody({});
  // The slot is reused under a new generation. The old id has the same index but must not reach
  // the new body, neither for a lookup nor to attach a collider.
  EXPECT_EQ(reused.index, oldBall.index);
  EXPECT_NE(reused.generation, oldBall.generation);
  EXPECT_EQ(scene.world.Body(oldBall), nullptr);
  EXPECT_TRUE(scene.world.CreateCollider(oldBall, {}).IsNone());
  // The ground and the body in the reused slot.
  EXPECT_EQ(scene.world.BodyCount(), 2u);
  scene.world.Clear();
  EXPECT_EQ(scene.world.BodyCount(), 0u);
  EXPECT_EQ(scene.world.Body(reused), nullptr);
}

TEST(PhysWorld, RaycastFindsTheNearestSolidOnTheMask) {
  BallOnGround scene(Int(3));
  // Despite its place in front of the far box, this one is a trigger, and the ray must pass
  // through it.
  const PhysColliderId near = scene.AddStaticBox(Vec(Int(5), Int(3), Int(0)), Vec(Int(2), Int(2), Int(2)), {}, true);
  const PhysColliderId far = scene.AddStaticBox(Vec(Int(10), Int(3), Int(0)), Vec(Int(2), Int(2), Int(2)));
  scene.world.Collider(near)->layer = 2;
  scene.world.Collider(far)->layer = 4;
  const PhysVector3 origin = Vec(Int(-5), Int(3), Int(0));
  // The direction has length 2, yet the distance comes back in world units: from x = -5 to the
  // ball's surface at -0.5 is 4.5.
  const auto hit = scene.world.Raycast(origin, Vec(Int(2), Int(0), Int(0)), Int(100), -1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, scene.ballCollider);
  EXPECT_EQ(hit->distance, Ratio(9, 2));
  EXPECT_EQ(hit->point, Vec(-PhysFixed::kHalf, Int(3), Int(0)));
  EXPECT_EQ(hit->normal, Vec(Int(-1), Int(0), Int(0)));
  // Clears bit 0, the ball's layer, and bit 4, the far box's. Layer 2 stays in the mask, so the
  // trigger is left out for being a trigger and not by its layer.
  const std::int32_t allButBall = ~1 & ~(1 << 4);
  EXPECT_FALSE(scene.world.Raycast(origin, PhysVector3::kRight, Int(100), allButBall)) << "the trigger is skipped too";
  EXPECT_EQ(scene.world.Raycast(origin, PhysVector3::kRight, Int(100), 1 << 4)->collider, far);
  // The ball's surface is 4.5 away, just beyond this reach of 4.
  EXPECT_FALSE(scene.world.Raycast(origin, PhysVector3::kRight, Int(4), -1)) << "out of reach";
  EXPECT_FALSE(scene.world.Raycast(origin, PhysVector3::kZero, Int(100), -1));
  // Straight down from y = 10 the ray meets the top of the ball at 3.5 before the ground at 0.
  EXPECT_EQ(scene.world.Raycast(Vec(Int(0), Int(10), Int(0)), -PhysVector3::kUp, Int(100), -1)->collider, scene.ballCollider);
}

TEST(PhysRandom, FixedSequence) {
  PhysRandom random;
  random.Init(7);
  // Elements of a braced list are evaluated from left to right, so the three draws are stored in
  // sequence.
  const std::uint32_t first[] = {random.Next(), random.Next(), random.Next()};
  EXPECT_EQ(first[0], 1674306020u);
  EXPECT_EQ(first[1], 72105175u);
  EXPECT_EQ(first[2], 3868737664u);
  random.Init(7);
  EXPECT_EQ(random.Next(), first[0]);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is exclusive: -3 to 3 can come out. With equal bounds, as in the last check,
    // the range is empty and the lower bound is returned.
    const std::int32_t r = random.Range(-3, 4);
    EXPECT_GE(r, -3);
    EXPECT_LT(r, 4);
    EXPECT_LT(random.Value(), PhysFixed::kOne);
  }
  EXPECT_EQ(random.Range(5, 5), 5);
}

// The pitch's bytes after ten seconds: the same on every compiler, optimisation and sanitizer.
TEST(PhysWorld, GoldenPitchChecksum) {
  testing::PhysTestPitch pitch;
  int enters = 0;
  for (int i = 0; i < 500; ++i) {
    pitch.Step();
    for (const PhysContactEvent& e : pitch.world.Events()) enters += e.kind == PhysContactKind::Enter ? 1 : 0;
  }
  const std::vector<std::byte> bytes = pitch.world.SaveSnapshot();
  std::uint32_t crc = 0;  // the snapshot's own checksum of all its bytes
  // The checksum sits in the last four bytes, so it is copied from there and not computed again.
  std::memcpy(&crc, bytes.data() + bytes.size() - sizeof(crc), sizeof(crc));
  const PhysBodyState& ball = *pitch.world.Body(pitch.ball);
  EXPECT_EQ(crc, 2806296757u) << "ball at " << ball.position.x.AsDouble() << ", " << ball.position.y.AsDouble() << ", "
                     << ball.position.z.AsDouble() << "; " << enters << " enters";
  // About -17.098 and 7.624 in world units. If these hold while the checksum differs, the change
  // lies in another part of the state or in the snapshot layout.
  EXPECT_EQ(ball.position.x.raw, -73434265160);
  EXPECT_EQ(ball.position.z.raw, 32744270955);
  EXPECT_EQ(enters, 24);
}

}  // namespace
}  // namespace physfix

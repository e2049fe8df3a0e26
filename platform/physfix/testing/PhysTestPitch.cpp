/*
 * Builds a walled pitch with a ball and ten kinematic heroes, then drives it from the world's step
 * count alone. The constructor creates the bodies in a fixed order, and Step derives velocities
 * and kicks from the count before it advances the world. No clock, random source or state outside
 * the world is used, which is what keeps two pitches identical.
 */
#include "platform/physfix/testing/PhysTestPitch.h"

namespace physfix::testing {
namespace {

PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysFixed Ratio(std::int64_t n, std::int64_t d) { return PhysFixed::FromRatio(n, d); }

}  // namespace

PhysColliderId AddStaticBox(PhysWorld& world, const PhysVector3& at, const PhysVector3& size, PhysSurface surface, bool trigger) {
  PhysBodyDef body;
  body.position = at;
  PhysColliderDef box;
  box.shape = PhysShape::Box;
  box.size = size;
  box.surface = surface;
  box.isTrigger = trigger;
  return world.CreateCollider(world.CreateBody(body), box);
}

// Sizes are full extents. A side wall is 2 thick and centred at x = 21, so its inner face is at
// 20; the ground is 44 wide and reaches 22, under the wall's outer face.
PhysTestPitch::PhysTestPitch() : world(PhysConfig{}) {
  const PhysSurface turf{Ratio(3, 10), Ratio(1, 10)};
  const PhysSurface boards{Ratio(1, 10), Ratio(8, 10)};
  ground = AddStaticBox(world, {Int(0), Int(-1), Int(0)}, {Int(2 * kHalfWidth + 4), Int(2), Int(2 * kHalfLength + 4)}, turf);
  walls[0] = AddStaticBox(world, {Int(kHalfWidth + 1), Int(3), Int(0)}, {Int(2), Int(6), Int(2 * kHalfLength)}, boards);
  walls[1] = AddStaticBox(world, {Int(-kHalfWidth - 1), Int(3), Int(0)}, {Int(2), Int(6), Int(2 * kHalfLength)}, boards);
  walls[2] = AddStaticBox(world, {Int(0), Int(3), Int(kHalfLength + 1)}, {Int(2 * kHalfWidth), Int(6), Int(2)}, boards);
  walls[3] = AddStaticBox(world, {Int(0), Int(3), Int(-kHalfLength - 1)}, {Int(2 * kHalfWidth), Int(6), Int(2)}, boards);

  PhysBodyDef ballBody;
  ballBody.motion = PhysMotion::Dynamic;
  // The height equals the radius, so the ball starts resting on the turf at y = 0.
  ballBody.position = {Int(0), Ratio(11, 100), Int(0)};
  ballBody.mass = Ratio(45, 100);
  ballBody.drag = Ratio(1, 10);
  ball = world.CreateBody(ballBody);
  PhysColliderDef sphere;
  sphere.radius = Ratio(11, 100);
  sphere.surface = {Ratio(2, 10), Ratio(7, 10)};
  ballCollider = world.CreateCollider(ball, sphere);

  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    PhysBodyDef hero;
    hero.motion = PhysMotion::Kinematic;
    // Two rows of five at z = -8 and z = 8, with x running from -16 to 16. Hero 7 gets 7 % 5 * 8 -
    // 16 = 0. The capsule is 0.9 / 2 + 0.35 = 0.8 from centre to tip, so at y = 0.9 it clears the
    // ground by 0.1.
    hero.position = {Int(index % 5 * 8 - 16), Ratio(9, 10), Int(index < 5 ? -8 : 8)};
    heroes[i] = world.CreateBody(hero);
    PhysColliderDef capsule;
    capsule.shape = PhysShape::Capsule;
    capsule.radius = Ratio(35, 100);
    capsule.length = Ratio(9, 10);
    capsule.layer = 8;
    world.CreateCollider(heroes[i], capsule);
  }
}

void PhysTestPitch::Step() {
  const auto step = static_cast<std::int64_t>(world.StepCount());
  // Heroes run back and forth along x and z, each at its own pace and phase.
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    // The first half of a period runs forward, the rest back. Hero 1 has period 137 and starts at
    // phase 31: phases 0 to 67 go forward, 68 to 136 back.
    const std::int64_t period = 120 + index * 17;
    const std::int64_t phase = (step + index * 31) % period;
    const PhysFixed speed = Ratio(3 + index % 4, 1);
    const PhysFixed along = phase < period / 2 ? speed : -speed;
    world.Body(heroes[i])->velocity = index % 2 == 0 ? PhysVector3{along, Int(0), along / 3} : PhysVector3{along / 4, Int(0), along};
  }
  // A kick every two seconds, turning a little each time; every third one lofted.
  if (step % 100 == 10) {
    // The integer division comes first: step 110 gives 1 * 47 degrees, step 210 gives 94.
    const PhysFixed degrees = Int(step / 100 * 47);
    const PhysFixed lift = step % 300 == 10 ? Int(100) : Int(0);
    world.Body(ball)->AddForce({PhysFixed::CosDegrees(degrees) * Int(600), lift, PhysFixed::SinDegrees(degrees) * Int(600)});
  }
  // Comes last, so the velocities and the force set above act in this very step.
  world.Step();
}

}  // namespace physfix::testing

/*
 * Moves a character's capsule through one tick and measures how deep it sits in its blockers. Move
 * turns the direction into a velocity, gathers the nearby blockers once and passes them to
 * Collide, which advances in substeps and pushes the capsule out; OnGround decides only when no
 * push met ground. The grounded flag and fall speed stored by one call set the vertical speed of
 * the next. DeepestPenetration takes the same capsule and leaves the frame unchanged.
 */
#include "platform/simfw/physics/CharacterMover.h"

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/PhysicsScene.h"

namespace simfw {
namespace {

constexpr SimFixed kGroundNormalY = SimFixed::FromRaw(45875);  // 0.7: surfaces up to about 45 degrees
constexpr SimFixed kGroundProbe = SimFixed::FromRaw(655);      // 0.01 below the capsule
constexpr std::int64_t kMaxSteps = 8;

// The capsule moved `steps` times by `step`, pushed out of the blockers after each and sliding along
// them (velocity and step lose their parts into each surface met); whether one it met stands it up.
bool Collide(WorldShape& capsule, const physics::BroadBox::Reach& reach, SimVector3& velocity, SimVector3 step,
             std::int64_t steps, std::span<const physics::Blocker> near, bool preventClimbing) noexcept {
  bool grounded = false;
  for (std::int64_t i = 0; i < steps; ++i) {
    capsule.center += step;
    // A push out of one blocker can lead into another, so the deepest is sought again from the new
    // centre, at most kMaxPushes times per substep.
    for (int push = 0; push < physics::kMaxPushes; ++push) {
      const std::optional<physics::Push> deepest =
          physics::DeepestPush(capsule, reach.At(capsule.center), near, preventClimbing);
      if (!deepest) {
        break;
      }
      const SimVector3& normal = deepest->separation.normal;
      // The distance is negative in an overlap, so subtracting moves outward: normal (0, 1, 0) at
      // -0.25 raises the centre by 0.25.
      capsule.center -= normal * deepest->separation.distance;
      velocity = physics::Slide(velocity, normal);
      // The remaining substeps then follow the surface instead of driving into it again.
      step = physics::Slide(step, normal);
      grounded = grounded || normal.y >= kGroundNormalY;
    }
  }
  return grounded;
}

// Whether ground lies just under the capsule: a surface the capsule lowered by the probe touches.
bool OnGround(const WorldShape& capsule, const physics::BroadBox::Reach& reach,
              std::span<const physics::Blocker> near) noexcept {
  WorldShape probe = capsule;
  probe.center.y -= kGroundProbe;
  const physics::BroadBox bounds = reach.At(probe.center);
  for (const physics::Blocker& blocker : near) {
    if (!bounds.Touches(blocker.bounds)) {
      continue;  // the normal only for what the probe may touch
    }
    const Separation s = Separate(probe, blocker.shape);
    if (s.distance <= SimFixed::kZero && s.normal.y >= kGroundNormalY) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CharacterMover::Move(Frame& frame, EntityHandle entity, const SimVector3& direction) noexcept {
  CharacterMover* mover = frame.GetComponent<CharacterMover>(entity);
  SimTransform* transform = frame.GetComponent<SimTransform>(entity);
  if (mover == nullptr || transform == nullptr) {
    return;
  }
  const SimFixed dt = frame.DeltaTime();

  SimVector3 flat{direction.x, SimFixed::kZero, direction.z};
  if (flat.SqrMagnitude() > SimFixed::kOne) {
    flat = flat.Normalized();
  }
  const SimVector3 wanted = flat * mover->maxSpeed;
  SimVector3 horizontal{mover->velocity.x, SimFixed::kZero, mover->velocity.z};
  // A zero rate means at once; MoveTowards with a zero step would never get there. At rate 20 and
  // a tick of 0.05, speed changes by at most 1.
  const SimFixed rate = wanted == SimVector3::kZero ? mover->braking : mover->acceleration;
  horizontal = rate == SimFixed::kZero ? wanted : SimVector3::MoveTowards(horizontal, wanted, rate * dt);
  const SimFixed vertical =
      static_cast<bool>(mover->grounded) ? SimFixed::kZero : mover->fallSpeed - mover->gravity * dt;
  SimVector3 velocity{horizontal.x, vertical, horizontal.z};

  WorldShape capsule = mover->Capsule(*transform);
  // Collision works on the centre; taking the same offset off at the end gives back the entity
  // position.
  const SimVector3 lift = capsule.center - transform->position;
  const SimVector3 travel = velocity * dt;
  bool grounded = false;

  if (mover->radius > SimFixed::kZero) {
    // The capsule only moves: its bounds are its reach placed at each centre.
    const physics::BroadBox::Reach reach = physics::BroadBox::Reach::Of(capsule);
    const SimFixed distance = travel.Magnitude();
    // Widened by the travel and the probe, because one gather serves every substep and the ground
    // check.
    const std::span<const physics::Blocker> near = physics::GatherBlockers(
        frame, capsule.center, distance + capsule.BroadRadius() + kGroundProbe, mover->ignoreLayers);
    // Substeps no longer than the radius, up to the cap: radius 0.5 and distance 1.2 give 3. A
    // distance of 0 still gives 1, so a resting capsule is pushed out too.
    const std::int64_t steps = SimFixed::Clamp(SimFixed::Ceil(distance / mover->radius), SimFixed::kOne,
                                               SimFixed::FromInt(kMaxSteps)).raw / SimFixed::kOneRaw;
    const SimVector3 step = steps == 1 ? travel : travel / SimFixed::FromInt(steps);  // a division by one leaves it
    // Collide has to come first: it moves the capsule, and OnGround probes from where it ends.
    grounded = Collide(capsule, reach, velocity, step, steps, near, static_cast<bool>(mover->preventClimbing)) ||
               OnGround(capsule, reach, near);
  } else {
    capsule.center += travel;
  }

  transform->position = capsule.center - lift;
  mover->velocity = velocity;
  // Taken after sliding, so speed lost against a ceiling or slope stays lost.
  mover->fallSpeed = grounded ? SimFixed::kZero : velocity.y;
  mover->grounded = SimBool::From(grounded);
}

WorldShape CharacterMover::Capsule(const SimTransform& transform) const noexcept {
  return WorldShape::Capsule(transform.position + SimVector3{SimFixed::kZero, height / 2, SimFixed::kZero},
                             radius, height);
}

std::optional<CharacterMover::Penetration> CharacterMover::DeepestPenetration(const Frame& frame,
                                                                              EntityHandle entity) noexcept {
  const CharacterMover* mover = frame.GetComponent<CharacterMover>(entity);
  const SimTransform* transform = frame.GetComponent<SimTransform>(entity);
  if (mover == nullptr || transform == nullptr || mover->radius <= SimFixed::kZero) {
    return std::nullopt;
  }
  const WorldShape capsule = mover->Capsule(*transform);
  const std::optional<physics::Push> deepest = physics::DeepestPush(
      capsule, physics::GatherBlockers(frame, capsule.center, capsule.BroadRadius(), mover->ignoreLayers));
  if (!deepest) {
    return std::nullopt;
  }
  // Negated, so the reported depth is positive.
  return Penetration{deepest->blocker->entity, -deepest->separation.distance};
}

}  // namespace simfw

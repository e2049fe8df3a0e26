#include "platform/simfw/physics/CharacterMover.h"

#include <array>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/PhysicsScene.h"

namespace simfw {
namespace {

constexpr SimFixed kGroundNormalY = SimFixed::FromRaw(45875);  // 0.7: surfaces up to about 45 degrees
constexpr SimFixed kGroundProbe = SimFixed::FromRaw(655);      // 0.01 below the capsule
constexpr std::int64_t kMaxSteps = 8;

// v without its part going into the surface.
SimVector3 Slide(const SimVector3& v, const SimVector3& normal) noexcept {
  const SimFixed into = SimVector3::Dot(v, normal);
  return into < SimFixed::kZero ? v - normal * into : v;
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
  const SimFixed rate = wanted == SimVector3::kZero ? mover->braking : mover->acceleration;
  horizontal = rate == SimFixed::kZero ? wanted : SimVector3::MoveTowards(horizontal, wanted, rate * dt);
  const SimFixed vertical = static_cast<bool>(mover->grounded) ? SimFixed::kZero : mover->velocity.y - mover->gravity * dt;
  SimVector3 velocity{horizontal.x, vertical, horizontal.z};

  const SimVector3 lift{SimFixed::kZero, mover->height / 2, SimFixed::kZero};
  WorldShape capsule = WorldShape::Capsule(transform->position + lift, mover->radius, mover->height);
  const SimVector3 travel = velocity * dt;
  bool grounded = false;

  if (mover->radius > SimFixed::kZero) {
    std::array<physics::Blocker, physics::kMaxBlockers> blockers;
    const std::size_t count = physics::GatherBlockers(frame, capsule.center, travel.Magnitude() + capsule.BroadRadius() + kGroundProbe,
                                                      mover->ignoreLayers, blockers);
    const std::span<const physics::Blocker> near(blockers.data(), count);
    const std::int64_t steps = SimFixed::Clamp(SimFixed::Ceil(travel.Magnitude() / mover->radius), SimFixed::kOne,
                                               SimFixed::FromInt(kMaxSteps)).raw / SimFixed::kOneRaw;
    SimVector3 step = travel / SimFixed::FromInt(steps);
    for (std::int64_t i = 0; i < steps; ++i) {
      capsule.center += step;
      for (int push = 0; push < physics::kMaxPushes; ++push) {
        const std::optional<physics::Push> deepest = physics::DeepestPush(capsule, near);
        if (!deepest) {
          break;
        }
        const SimVector3& normal = deepest->separation.normal;
        capsule.center -= normal * deepest->separation.distance;
        velocity = Slide(velocity, normal);
        step = Slide(step, normal);
        grounded = grounded || normal.y >= kGroundNormalY;
      }
    }
    if (!grounded) {
      WorldShape probe = capsule;
      probe.center.y -= kGroundProbe;
      for (const physics::Blocker& blocker : near) {
        const Separation s = Separate(probe, blocker.shape);
        grounded = grounded || (s.distance <= SimFixed::kZero && s.normal.y >= kGroundNormalY);
      }
    }
  } else {
    capsule.center += travel;
  }

  transform->position = capsule.center - lift;
  mover->velocity = velocity;
  mover->grounded = SimBool::From(grounded);
}

}  // namespace simfw

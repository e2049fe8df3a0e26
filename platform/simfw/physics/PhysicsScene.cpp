#include "platform/simfw/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cstring>
#include <tuple>

#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimBody.h"

namespace simfw::physics {

ColliderRole RoleOf(const Frame& frame, EntityHandle entity) noexcept {
  if (const SimBody* body = frame.GetComponent<SimBody>(entity)) {
    return body->IsEnabled() ? ColliderRole::Dynamic : ColliderRole::Kinematic;
  }
  return frame.HasComponent<CharacterMover>(entity) ? ColliderRole::Kinematic : ColliderRole::Static;
}

const WorldShape& PlacedShape(EntityHandle entity, const SimCollider& collider, const SimTransform& transform) noexcept {
  struct Placed {
    std::uint32_t slot = UINT32_MAX;
    SimCollider collider;
    SimTransform transform;
    WorldShape shape;
  };
  static constexpr std::size_t kSlots = 128;  // direct-mapped by entity slot
  constinit thread_local std::array<Placed, kSlots> placed{};
  Placed& entry = placed[entity.index % kSlots];
  if (entry.slot != entity.index || std::memcmp(&entry.collider, &collider, sizeof(SimCollider)) != 0 ||
      std::memcmp(&entry.transform, &transform, sizeof(SimTransform)) != 0) {
    entry.slot = entity.index;
    entry.collider = collider;
    entry.transform = transform;
    entry.shape = collider.InWorld(transform);
  }
  return entry.shape;
}

std::span<const Blocker> GatherBlockers(const Frame& frame, const SimVector3& center, SimFixed reach,
                                        LayerMask ignore) noexcept {
  constinit thread_local std::array<Blocker, kMaxBlockers> out{};  // scratch: only the first `count` are read
  std::size_t count = 0;
  // The cheap tests first: the flags, then the role from the component pools, then the shape.
  const int body = frame.TypeIndex<SimBody>();
  const int mover = frame.TypeIndex<CharacterMover>();
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    if (!collider->IsEnabled() || static_cast<bool>(collider->isTrigger) || ignore.Contains(collider->layer) ||
        frame.GetComponentRaw(entity, body) != nullptr || frame.GetComponentRaw(entity, mover) != nullptr) {
      continue;
    }
    const WorldShape& shape = PlacedShape(entity, *collider, *transform);
    if (SimVector3::DistanceExceeds(shape.center, center, reach + shape.BroadRadius())) {
      continue;
    }
    if (count == out.size()) {
      spdlog::error("physics: more than {} static colliders near one body; the rest are ignored", out.size());
      break;
    }
    out[count++] = Blocker{entity, shape, collider};
  }
  return {out.data(), count};
}

namespace {

// The way out of a blocker for an upright shape that may not climb onto it: a floor under the
// shape's middle (the top of an upright box below its centre, a contact from below) holds it up and
// a ceiling above its middle holds it down as usual; out of anything else it goes sideways only,
// through a side of an upright box however deep it is in it (as if the box reached far up and down),
// or along the horizontal part of the plain way out.
Separation ClimbFreeWayOut(const WorldShape& shape, const WorldShape& blocker) noexcept {
  constexpr SimFixed kUpright = SimFixed::FromRaw(SimFixed::kOneRaw - 64);
  constexpr SimFixed kMinSideways = SimFixed::FromRaw(SimFixed::kOneRaw / 2);  // 60 degrees off horizontal
  constexpr SimFixed kFar = SimFixed::FromInt(1024);
  const Separation plain = Separate(shape, blocker);
  SimVector3 across{plain.normal.x, SimFixed::kZero, plain.normal.z};
  SimFixed distance = plain.distance;
  if (blocker.kind == ColliderShape::Box && (blocker.rotation * SimVector3::kUp).y >= kUpright) {
    if (shape.center.y >= blocker.center.y + blocker.halfExtents.y ||
        shape.center.y <= blocker.center.y - blocker.halfExtents.y) {
      return plain;
    }
    const Separation out =
        Separate(shape, WorldShape::Box(blocker.center, {blocker.halfExtents.x, kFar, blocker.halfExtents.z},
                                        blocker.rotation));
    distance = out.distance;
    across = {out.normal.x, SimFixed::kZero, out.normal.z};
  } else if (across.Magnitude() < kMinSideways) {
    return plain;  // a floor or a ceiling
  } else {
    distance = plain.distance / across.Magnitude();
  }
  return {distance, across.Normalized()};
}

}  // namespace

std::optional<Push> DeepestPush(const WorldShape& shape, std::span<const Blocker> blockers,
                                bool preventClimbing) noexcept {
  std::optional<Push> deepest;
  const auto key = [](const Push& p) {
    const SimVector3& n = p.separation.normal;
    return std::tuple(p.separation.distance.raw, n.x.raw, n.y.raw, n.z.raw, p.blocker->entity.index);
  };
  for (const Blocker& blocker : blockers) {
    // Roots and the normal only for real pushes.
    if (SimVector3::DistanceExceeds(shape.center, blocker.shape.center,
                                    shape.BroadRadius() + blocker.shape.BroadRadius()) ||
        SeparatedBeyond(shape, blocker.shape, -SimFixed::kEpsilon)) {
      continue;
    }
    const Push push{&blocker,
                    preventClimbing ? ClimbFreeWayOut(shape, blocker.shape) : Separate(shape, blocker.shape)};
    if (push.separation.distance < SimFixed::kZero && (!deepest || key(push) < key(*deepest))) {
      deepest = push;
    }
  }
  return deepest;
}

std::optional<SweepHit> SweepSphere(const SimVector3& from, const SimVector3& to, SimFixed radius,
                                    std::span<const Blocker> blockers) noexcept {
  // The stopped centre stands this far off the grown surface, so the sphere does not touch it.
  constexpr SimFixed kClearance = SimFixed::FromRaw(64);
  std::optional<SweepHit> first;
  std::int64_t firstFraction = 0;
  for (const Blocker& blocker : blockers) {
    const std::optional<SegmentHit> hit = CastSegment(Inflated(blocker.shape, radius), from, to);
    // Fraction 0: already touching (or only grazing a grown corner); the push-out sees to it.
    if (hit && hit->fraction > 0 && (!first || hit->fraction < firstFraction)) {
      first = SweepHit{&blocker, hit->point + hit->normal * kClearance, hit->normal};
      firstFraction = hit->fraction;
    }
  }
  return first;
}

}  // namespace simfw::physics

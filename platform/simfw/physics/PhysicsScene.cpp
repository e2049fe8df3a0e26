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

namespace {

struct ColliderOf {
  EntityHandle entity;
  const SimCollider* collider;  // in the frame last asked about
};

// The frame's collider entities in entity order, as last found on this thread. A frame with as many
// colliders as listed, each on one of the listed live entities, has exactly these, so the entity
// table is walked again only when collider entities come or go, not for every body and mover that
// looks for what is near it. None when there are more than the list holds.
std::optional<std::span<const ColliderOf>> CollidersOf(const Frame& frame) noexcept {
  static constexpr std::size_t kKnown = 512;
  constinit thread_local std::array<ColliderOf, kKnown> known{};
  constinit thread_local std::size_t knownCount = 0;
  const std::uint32_t count = frame.ComponentCount<SimCollider>();
  if (count > kKnown) {
    return std::nullopt;
  }
  const int type = frame.TypeIndex<SimCollider>();
  bool same = count == knownCount;
  for (std::size_t i = 0; same && i < knownCount; ++i) {
    known[i].collider = static_cast<const SimCollider*>(frame.GetComponentRaw(known[i].entity, type));
    same = known[i].collider != nullptr;
  }
  if (!same) {
    knownCount = 0;
    for (auto [entity, collider] : frame.Filter<SimCollider>()) {
      if (knownCount == known.size()) return std::nullopt;
      known[knownCount++] = ColliderOf{entity, collider};
    }
  }
  return std::span<const ColliderOf>{known.data(), knownCount};
}

}  // namespace

std::span<const Blocker> GatherBlockers(const Frame& frame, const SimVector3& center, SimFixed reach,
                                        LayerMask ignore) noexcept {
  constinit thread_local std::array<Blocker, kMaxBlockers> out{};  // scratch: only the first `count` are read
  std::size_t count = 0;
  const int placed = frame.TypeIndex<SimTransform>();
  const int body = frame.TypeIndex<SimBody>();
  const int mover = frame.TypeIndex<CharacterMover>();
  // The cheap tests first: the flags, then the role from the component pools, then the shape.
  const auto consider = [&](EntityHandle entity, const SimCollider& collider, const SimTransform* transform) {
    if (!collider.IsEnabled() || static_cast<bool>(collider.isTrigger) || ignore.Contains(collider.layer) ||
        frame.GetComponentRaw(entity, body) != nullptr || frame.GetComponentRaw(entity, mover) != nullptr) {
      return true;
    }
    if (transform == nullptr) {
      transform = static_cast<const SimTransform*>(frame.GetComponentRaw(entity, placed));
      if (transform == nullptr) return true;
    }
    const WorldShape& shape = PlacedShape(entity, collider, *transform);
    if (SimVector3::DistanceExceeds(shape.center, center, reach + shape.BroadRadius())) {
      return true;
    }
    if (count == out.size()) {
      spdlog::error("physics: more than {} static colliders near one body; the rest are ignored", out.size());
      return false;
    }
    out[count++] = Blocker{entity, shape, &collider};
    return true;
  };
  if (const std::optional<std::span<const ColliderOf>> colliders = CollidersOf(frame)) {
    for (const ColliderOf& c : *colliders) {
      if (!consider(c.entity, *c.collider, nullptr)) break;
    }
  } else {
    for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
      if (!consider(entity, *collider, transform)) break;
    }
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

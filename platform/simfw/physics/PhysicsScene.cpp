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
  // The transform first: a moving collider's differs every tick.
  if (entry.slot != entity.index || std::memcmp(&entry.transform, &transform, sizeof(SimTransform)) != 0 ||
      std::memcmp(&entry.collider, &collider, sizeof(SimCollider)) != 0) {
    entry.slot = entity.index;
    entry.collider = collider;
    entry.transform = transform;
    entry.shape = collider.InWorld(transform);
  }
  return entry.shape;
}

namespace {

constexpr std::size_t kKnownCarriers = 512;

// The entities carrying a T, in entity order, as last found on this thread, and their T in the frame
// last brought up to. A frame with as many T as listed, each on one of the listed live entities, has
// exactly these, so the entity table is walked again only when carriers of T come or go, not for
// every body and mover that looks for what is near it.
template <class T>
class Carriers {
 public:
  struct Item {
    EntityHandle entity;
    const T* component;
  };

  // False when the frame has more carriers than the list holds; `changed` set when the list was
  // made again.
  bool Update(const Frame& frame, bool& changed) noexcept {
    const std::uint32_t count = frame.ComponentCount<T>();
    const int type = frame.TypeIndex<T>();
    bool same = count == count_;
    for (std::size_t i = 0; same && i < count_; ++i) {
      items_[i].component = static_cast<const T*>(frame.GetComponentRaw(items_[i].entity, type));
      same = items_[i].component != nullptr;
    }
    if (same) {
      return true;
    }
    changed = true;
    count_ = 0;
    if (count > items_.size()) {
      return false;
    }
    for (auto [entity, component] : frame.Filter<T>()) {
      items_[count_++] = Item{entity, component};
    }
    return true;
  }
  [[nodiscard]] std::span<const Item> Items() const noexcept { return {items_.data(), count_}; }

 private:
  std::array<Item, kKnownCarriers> items_{};
  std::size_t count_ = 0;
};

// Whether each listed collider's entity carries a body or a mover (is not static), by a merge of the
// lists in entity order.
template <class A, class B>
void MarkMoving(std::span<const Carriers<SimCollider>::Item> colliders, std::span<const A> bodies,
                std::span<const B> movers, std::array<bool, kKnownCarriers>& moving) noexcept {
  std::size_t b = 0;
  std::size_t m = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    const std::uint32_t at = colliders[i].entity.index;
    while (b < bodies.size() && bodies[b].entity.index < at) ++b;
    while (m < movers.size() && movers[m].entity.index < at) ++m;
    moving[i] = (b < bodies.size() && bodies[b].entity.index == at) || (m < movers.size() && movers[m].entity.index == at);
  }
}

}  // namespace

std::span<const Blocker> GatherBlockers(const Frame& frame, const SimVector3& center, SimFixed reach,
                                        LayerMask ignore) noexcept {
  constinit thread_local std::array<Blocker, kMaxBlockers> out{};  // scratch: only the first `count` are read
  constinit thread_local Carriers<SimCollider> colliders;
  constinit thread_local Carriers<SimBody> bodies;
  constinit thread_local Carriers<CharacterMover> movers;
  constinit thread_local std::array<bool, kKnownCarriers> moving{};  // by listed collider
  constinit thread_local bool movingStale = true;
  std::size_t count = 0;
  const int placed = frame.TypeIndex<SimTransform>();
  // The cheap tests first: the flags, then the role, then the shape.
  const auto consider = [&](EntityHandle entity, const SimCollider& collider, bool isMoving,
                            const SimTransform* transform) {
    if (!collider.IsEnabled() || static_cast<bool>(collider.isTrigger) || ignore.Contains(collider.layer) || isMoving) {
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
  bool changed = false;
  // Every list brought up to this frame, also past one that does not fit.
  const bool collidersKnown = colliders.Update(frame, changed);
  const bool bodiesKnown = bodies.Update(frame, changed);
  const bool moversKnown = movers.Update(frame, changed);
  const bool known = collidersKnown && bodiesKnown && moversKnown;
  movingStale = movingStale || changed;
  if (known) {
    if (movingStale) {
      MarkMoving(colliders.Items(), bodies.Items(), movers.Items(), moving);
      movingStale = false;
    }
    const auto items = colliders.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!consider(items[i].entity, *items[i].component, moving[i], nullptr)) break;
    }
  } else {
    const int body = frame.TypeIndex<SimBody>();
    const int mover = frame.TypeIndex<CharacterMover>();
    for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
      const bool isMoving =
          frame.GetComponentRaw(entity, body) != nullptr || frame.GetComponentRaw(entity, mover) != nullptr;
      if (!consider(entity, *collider, isMoving, transform)) break;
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
  if (blocker.kind == ColliderShape::Box && (blocker.rotation * SimVector3::kUp).y >= kUpright) {
    if (shape.center.y >= blocker.center.y + blocker.halfExtents.y ||
        shape.center.y <= blocker.center.y - blocker.halfExtents.y) {
      return Separate(shape, blocker);
    }
    const Separation out =
        Separate(shape, WorldShape::Box(blocker.center, {blocker.halfExtents.x, kFar, blocker.halfExtents.z},
                                        blocker.rotation));
    return {out.distance, SimVector3{out.normal.x, SimFixed::kZero, out.normal.z}.Normalized()};
  }
  const Separation plain = Separate(shape, blocker);
  const SimVector3 across{plain.normal.x, SimFixed::kZero, plain.normal.z};
  const SimFixed sideways = across.Magnitude();
  if (sideways < kMinSideways) {
    return plain;  // a floor or a ceiling
  }
  return {plain.distance / sideways, across.Normalized()};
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

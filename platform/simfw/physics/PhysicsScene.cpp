#include "platform/simfw/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>

#include <array>
#include <tuple>

#include "platform/simfw/physics/CachedPlacement.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimBody.h"

namespace simfw::physics {

ColliderRole RoleOf(const Frame& frame, EntityHandle entity) noexcept {
  if (const SimBody* body = frame.GetComponent<SimBody>(entity)) {
    return body->IsEnabled() ? ColliderRole::Dynamic : ColliderRole::Kinematic;
  }
  return frame.HasComponent<CharacterMover>(entity) ? ColliderRole::Kinematic : ColliderRole::Static;
}

const Placement& PlacedShape(EntityHandle entity, const SimCollider& collider, const SimTransform& transform) noexcept {
  struct Placed {
    std::uint32_t slot = UINT32_MAX;
    CachedPlacement cache;
  };
  static constexpr std::size_t kSlots = 128;  // direct-mapped by entity slot
  constinit thread_local std::array<Placed, kSlots> placed{};
  Placed& entry = placed[entity.index % kSlots];
  if (entry.slot != entity.index) {
    entry.slot = entity.index;
    entry.cache.Forget();
  }
  return entry.cache.For(collider, transform);
}

namespace {

constexpr std::size_t kKnownCarriers = 512;

// The entities carrying a T, in entity order, as last found on this thread, and their T in the frame
// last brought up to. A frame with as many T as listed, each on one of the listed live entities, has
// exactly these, so the entity table is walked again only when carriers of T come or go.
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

// The colliders with their entities' roles: each marked moving when its entity carries a body or a
// mover, by a merge of the three lists in entity order, again only when one of them changed.
class ColliderList {
 public:
  bool Update(const Frame& frame) noexcept {
    // The frame (no other has its version) with no component come, gone or moved since the last
    // update: every listed entity and address still holds.
    if (frame.StructureVersion() == version_) {
      return true;
    }
    version_ = 0;
    bool changed = false;
    // Every list brought up to this frame, also past one that does not fit.
    const bool collidersKnown = colliders_.Update(frame, changed);
    const bool bodiesKnown = bodies_.Update(frame, changed);
    const bool moversKnown = movers_.Update(frame, changed);
    stale_ = stale_ || changed;
    if (!(collidersKnown && bodiesKnown && moversKnown)) {
      return false;
    }
    const auto colliders = colliders_.Items();
    if (stale_) {
      const auto bodies = bodies_.Items();
      const auto movers = movers_.Items();
      std::size_t b = 0;
      std::size_t m = 0;
      for (std::size_t i = 0; i < colliders.size(); ++i) {
        const std::uint32_t at = colliders[i].entity.index;
        while (b < bodies.size() && bodies[b].entity.index < at) ++b;
        while (m < movers.size() && movers[m].entity.index < at) ++m;
        listed_[i].entity = colliders[i].entity;
        listed_[i].moving = (b < bodies.size() && bodies[b].entity.index == at) ||
                            (m < movers.size() && movers[m].entity.index == at);
      }
      stale_ = false;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      listed_[i].collider = colliders[i].component;
    }
    version_ = frame.StructureVersion();
    return true;
  }
  [[nodiscard]] std::span<const ListedCollider> Items() const noexcept { return {listed_.data(), colliders_.Items().size()}; }

 private:
  Carriers<SimCollider> colliders_;
  Carriers<SimBody> bodies_;
  Carriers<CharacterMover> movers_;
  std::array<ListedCollider, kKnownCarriers> listed_{};
  bool stale_ = true;
  std::uint64_t version_ = 0;  // the frame's structure version the lists hold for; 0 = none
};

}  // namespace

bool ListColliders(const Frame& frame, std::span<const ListedCollider>& colliders) noexcept {
  constinit thread_local ColliderList list;
  if (!list.Update(frame)) {
    return false;
  }
  colliders = list.Items();
  return true;
}

namespace {

// Whether a static collider stops what does not ignore its layer.
bool Blocks(const SimCollider& collider, LayerMask ignore) noexcept {
  // Neither flag set: one test of both raws.
  return (collider.disabled.value | collider.isTrigger.value) == 0 && !ignore.Contains(collider.layer);
}

// Whether the placed shape's broad sphere comes within reach of center.
bool Near(const Placement& placed, const SimVector3& center, SimFixed reach) noexcept {
  return !(placed.shape.center - center).MagnitudeExceeds(reach + placed.shape.BroadRadius());
}

// The Near test for the usual case in a few instructions: centres within 2^30 raw of zero (their
// differences then fit 31 bits) and a reach plus broad radius below 2^31 leave it the plain sum of
// three squares against (limit + 1)^2, with no wrapping and no wide words. Each side keeps its part of
// limit + 1 as a raw below 2^61, or kWide when its centre or radius is outside that range; the sum of
// the two is then above 2^31 whatever the other holds, and the test falls back to Near.
constexpr std::uint64_t kNarrowCenter = std::uint64_t{1} << 30;
constexpr std::uint64_t kNarrowPart = std::uint64_t{1} << 61;
constexpr std::uint64_t kWide = std::uint64_t{1} << 62;
constexpr std::uint64_t kPlainLimit = std::uint64_t{1} << 31;  // the largest limit + 1 of the plain sum

constexpr bool NarrowCenter(const SimVector3& v) noexcept {
  return ((static_cast<std::uint64_t>(v.x.raw) + kNarrowCenter) | (static_cast<std::uint64_t>(v.y.raw) + kNarrowCenter) |
          (static_cast<std::uint64_t>(v.z.raw) + kNarrowCenter)) < 2 * kNarrowCenter;
}

constexpr std::uint64_t NearPart(const SimVector3& center, SimFixed radius, std::uint64_t plus) noexcept {
  const auto raw = static_cast<std::uint64_t>(radius.raw);
  return NarrowCenter(center) && raw < kNarrowPart - plus ? raw + plus : kWide;
}

// A placed shape's part of the Near test (broad radius + 1), made with its placement.
struct NearPlacement {
  std::uint64_t radiusAbove = kWide;

  static NearPlacement Of(const WorldShape& shape) noexcept { return {NearPart(shape.center, shape.BroadRadius(), 1)}; }
};

// A gather's centre and reach, with its part of the Near test.
class NearQuery {
 public:
  NearQuery(const SimVector3& center, SimFixed reach) noexcept
      : center_(center), reach_(reach), part_(NearPart(center, reach, 0)) {}

  // Near(placed, center, reach).
  bool Reaches(const Placement& placed, NearPlacement near) const noexcept {
    const std::uint64_t above = part_ + near.radiusAbove;
    if (above > kPlainLimit) {
      return Near(placed, center_, reach_);
    }
    const SimVector3& at = placed.shape.center;
    const auto dx = static_cast<std::uint64_t>(at.x.raw - center_.x.raw);
    const auto dy = static_cast<std::uint64_t>(at.y.raw - center_.y.raw);
    const auto dz = static_cast<std::uint64_t>(at.z.raw - center_.z.raw);
    return dx * dx + dy * dy + dz * dz < above * above;
  }

 private:
  SimVector3 center_;
  SimFixed reach_;
  std::uint64_t part_;
};

void Fill(Blocker& blocker, EntityHandle entity, const SimCollider& collider, const Placement& placed) noexcept {
  blocker.entity = entity;
  blocker.shape = placed.shape;
  blocker.collider = &collider;
  blocker.bounds = placed.bounds;
}

// The frame's static colliders that have a transform, in entity order, found again only when the
// frame's structure version is not the one they were found for, each with the placement it had at the
// last gather: a gather neither looks a static collider's transform up nor places its shape again
// while the bytes stay the same, and leaves a blocker where the last gather put the same one.
class StaticColliders {
 public:
  // False when the frame has more colliders than the lists hold.
  bool Update(const Frame& frame) noexcept {
    // Found for this structure (no other frame has its version): the colliders were listed then.
    if (frame.StructureVersion() == version_) {
      return true;
    }
    version_ = 0;
    ++epoch_;
    std::span<const ListedCollider> listed;
    if (!ListColliders(frame, listed)) {
      return false;
    }
    const int placedBy = frame.TypeIndex<SimTransform>();
    count_ = 0;
    for (const ListedCollider& listedCollider : listed) {
      const auto* transform = static_cast<const SimTransform*>(frame.GetComponentRaw(listedCollider.entity, placedBy));
      if (listedCollider.moving || transform == nullptr) {
        continue;
      }
      if (count_ == items_.size()) {
        return false;
      }
      Item& item = items_[count_++];
      item.entity = listedCollider.entity;
      item.collider = listedCollider.collider;
      item.transform = transform;
    }
    version_ = frame.StructureVersion();
    return true;
  }

  std::span<const Blocker> Gather(const SimVector3& center, SimFixed reach, LayerMask ignore) noexcept {
    const NearQuery query(center, reach);
    std::uint64_t epoch = epoch_;
    // epoch * items + the item's position, stepped along with the walk.
    std::uint64_t stamp = epoch * items_.size();
    std::size_t count = 0;
    for (Item *item = items_.data(), *end = item + count_; item != end; ++item, ++stamp) {
      const SimCollider& collider = *item->collider;
      if (!Blocks(collider, ignore)) {
        continue;
      }
      if (item->placement.Refresh(collider, *item->transform)) {
        ++epoch;
        stamp += items_.size();
        item->near = NearPlacement::Of(item->placement.Placed().shape);
      }
      const Placement& placed = item->placement.Placed();
      if (!query.Reaches(placed, item->near)) {
        continue;
      }
      if (held_[count] != stamp) {
        Fill(out_[count], item->entity, collider, placed);
        held_[count] = stamp;
      }
      ++count;
    }
    epoch_ = epoch;
    return {out_.data(), count};
  }

 private:
  struct Item {
    EntityHandle entity;
    const SimCollider* collider;
    const SimTransform* transform;
    NearPlacement near;         // of the placement below, made with it
    CachedPlacement placement;  // kept by position: it holds for whatever bytes it was made from
  };

  std::array<Item, kMaxBlockers> items_{};  // as many as the gather gives out: it cannot run out of room
  std::size_t count_ = 0;
  std::uint64_t version_ = 0;  // the frame's structure version the items hold for; 0 = none
  // Counts the finds and the placements made: a blocker filled under the same count from the same
  // item is filled still.
  std::uint64_t epoch_ = 1;
  std::array<Blocker, kMaxBlockers> out_{};  // only the first `count` of a gather are read
  std::array<std::uint64_t, kMaxBlockers> held_{};  // epoch_ * items + item that filled each of out_; 0 = none
};

// The gather by a walk of the entity table, for a frame with more colliders than the lists hold.
std::span<const Blocker> WalkedGather(const Frame& frame, const SimVector3& center, SimFixed reach,
                                      LayerMask ignore) noexcept {
  constinit thread_local std::array<Blocker, kMaxBlockers> out{};  // scratch: only the first `count` are read
  std::size_t count = 0;
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    if (!Blocks(*collider, ignore) || RoleOf(frame, entity) != ColliderRole::Static) {
      continue;
    }
    const Placement& placed = PlacedShape(entity, *collider, *transform);
    if (!Near(placed, center, reach)) {
      continue;
    }
    if (count == out.size()) {
      spdlog::error("physics: more than {} static colliders near one body; the rest are ignored", out.size());
      break;
    }
    Fill(out[count++], entity, *collider, placed);
  }
  return {out.data(), count};
}

}  // namespace

std::span<const Blocker> GatherBlockers(const Frame& frame, const SimVector3& center, SimFixed reach,
                                        LayerMask ignore) noexcept {
  constinit thread_local StaticColliders statics;
  return statics.Update(frame) ? statics.Gather(center, reach, ignore) : WalkedGather(frame, center, reach, ignore);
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
  if (blocker.kind == ColliderShape::Box && TurnedUp(blocker.rotation, SimFixed::kOne).y >= kUpright) {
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

std::optional<Push> DeepestPush(const WorldShape& shape, const BroadBox& bounds, std::span<const Blocker> blockers,
                                bool preventClimbing) noexcept {
  std::optional<Push> deepest;
  const auto key = [](const Push& p) {
    const SimVector3& n = p.separation.normal;
    return std::tuple(p.separation.distance.raw, n.x.raw, n.y.raw, n.z.raw, p.blocker->entity.index);
  };
  for (const Blocker& blocker : blockers) {
    // Roots and the normal only for real pushes: bounds that only touch (a mover standing on its
    // floor) have none. Bounds that overlap mostly have broad spheres that do: the separation test
    // comes before the broad spheres'.
    if (!bounds.OverlapsInside(blocker.bounds) || SeparatedBeyond(shape, blocker.shape, -SimFixed::kEpsilon) ||
        (shape.center - blocker.shape.center).MagnitudeExceeds(shape.BroadRadius() + blocker.shape.BroadRadius())) {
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

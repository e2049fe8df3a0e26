#pragma once
// Internal: how the frame's colliders take part (static, kinematic, dynamic), gathering the static
// blockers near a moving shape, sweeping a sphere against them and pushing a shape out of them
// deepest first.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/BroadBox.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "platform/simfw/physics/SimCollider.h"

namespace simfw::physics {

enum class ColliderRole : std::int32_t { Static, Kinematic, Dynamic };

[[nodiscard]] ColliderRole RoleOf(const Frame& frame, EntityHandle entity) noexcept;

struct Blocker {
  EntityHandle entity;
  WorldShape shape;
  const SimCollider* collider;
  BroadBox bounds;  // BroadBox::Bounds(shape)
};

// A collider's shape in the world and its bounds (BroadBox::Bounds).
struct Placement {
  WorldShape shape;
  BroadBox bounds;
};

// The collider's world shape at the transform. Kept per thread for each entity slot and made again
// only when the collider's or the transform's bytes changed, so a static collider's shape, broad
// radius and bounds are built once, not for every body and mover that looks for what is near it.
[[nodiscard]] const Placement& PlacedShape(EntityHandle entity, const SimCollider& collider,
                                           const SimTransform& transform) noexcept;

// A collider of the frame and whether its entity moves (carries a body or a mover: not static).
struct ListedCollider {
  EntityHandle entity;
  const SimCollider* collider;
  bool moving;
};

// The frame's colliders in entity order, from lists this thread keeps: trusted while the frame's
// structure version is the one they were made for, checked against the frame otherwise (the entity
// table is walked again only when carriers of colliders, bodies or movers come or go). Valid until the next call on this thread or the next change of the frame's
// components; none (false) when the frame has more colliders, bodies or movers than the lists hold.
[[nodiscard]] bool ListColliders(const Frame& frame, std::span<const ListedCollider>& colliders) noexcept;

// Static solid colliders (enabled, not triggers, layer not ignored) whose broad sphere comes within
// reach of center; in entity order, at most kMaxBlockers. The list is scratch of this thread: valid
// until the next gather on it.
[[nodiscard]] std::span<const Blocker> GatherBlockers(const Frame& frame, const SimVector3& center, SimFixed reach,
                                                      LayerMask ignore) noexcept;

struct Push {
  const Blocker* blocker;
  Separation separation;  // distance < 0: the depth; normal out of the blocker
};

// The deepest penetration of shape into the blockers; ties go to the smaller normal, then to the
// lower entity, so the answer does not depend on the order colliders were created in. Preventing
// climbing (an upright walker): a floor under the shape's middle holds it up as usual, but out of a
// collider it walked into it goes sideways only, through a side of an upright box however deep.
// bounds: BroadBox::Bounds(shape), from a caller that keeps the shape's BroadBox::Reach.
[[nodiscard]] std::optional<Push> DeepestPush(const WorldShape& shape, const BroadBox& bounds,
                                              std::span<const Blocker> blockers, bool preventClimbing) noexcept;
// The same, with bounds = BroadBox::Bounds(shape).
[[nodiscard]] inline std::optional<Push> DeepestPush(const WorldShape& shape, std::span<const Blocker> blockers,
                                                     bool preventClimbing = false) noexcept {
  return DeepestPush(shape, BroadBox::Bounds(shape), blockers, preventClimbing);
}

struct SweepHit {
  const Blocker* blocker;
  SimVector3 center;  // where the sphere's centre stops: clear of the blocker, on the segment
  SimVector3 normal;  // out of the blocker
};

// The first blocker a sphere of `radius` meets while its centre moves from `from` to `to` (the
// segment cast against each blocker grown by the radius); ties go to the lower entity. Blockers it
// already touches at `from` do not stop it: it may slide along them, and the push-out keeps it clear.
[[nodiscard]] std::optional<SweepHit> SweepSphere(const SimVector3& from, const SimVector3& to,
                                                  SimFixed radius,
                                                  std::span<const Blocker> blockers) noexcept;

// v without its part going into a surface of this normal.
[[nodiscard]] inline SimVector3 Slide(const SimVector3& v, const SimVector3& normal) noexcept {
  const SimFixed into = SimVector3::Dot(v, normal);
  return into < SimFixed::kZero ? v - normal * into : v;
}

inline constexpr int kMaxPushes = 4;
inline constexpr std::size_t kMaxBlockers = 128;

}  // namespace simfw::physics

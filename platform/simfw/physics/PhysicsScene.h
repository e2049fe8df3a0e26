#pragma once
// Internal: how the frame's colliders take part (static, kinematic, dynamic), gathering the static
// blockers near a moving shape, and pushing a shape out of them deepest first.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "platform/simfw/physics/SimCollider.h"

namespace simfw::physics {

enum class ColliderRole : std::int32_t { Static, Kinematic, Dynamic };

[[nodiscard]] ColliderRole RoleOf(Frame& frame, EntityHandle entity) noexcept;

struct Blocker {
  EntityHandle entity;
  WorldShape shape;
  const SimCollider* collider;
};

// Static solid colliders (enabled, not triggers, layer not ignored) whose broad sphere comes within
// reach of center; in entity order. Returns how many were written (at most out.size()).
std::size_t GatherBlockers(Frame& frame, const SimVector3& center, SimFixed reach, LayerMask ignore,
                           std::span<Blocker> out) noexcept;

struct Push {
  const Blocker* blocker;
  Separation separation;  // distance < 0: the depth; normal out of the blocker
};

// The deepest penetration of shape into the blockers; ties go to the smaller normal, then to the
// lower entity, so the answer does not depend on the order colliders were created in.
[[nodiscard]] std::optional<Push> DeepestPush(const WorldShape& shape, std::span<const Blocker> blockers) noexcept;

inline constexpr int kMaxPushes = 4;
inline constexpr std::size_t kMaxBlockers = 128;

}  // namespace simfw::physics

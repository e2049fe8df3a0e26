#include "platform/simfw/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>

#include <tuple>

#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimBody.h"

namespace simfw::physics {

ColliderRole RoleOf(Frame& frame, EntityHandle entity) noexcept {
  if (const SimBody* body = frame.GetComponent<SimBody>(entity)) {
    return body->IsEnabled() ? ColliderRole::Dynamic : ColliderRole::Kinematic;
  }
  return frame.HasComponent<CharacterMover>(entity) ? ColliderRole::Kinematic : ColliderRole::Static;
}

std::size_t GatherBlockers(Frame& frame, const SimVector3& center, SimFixed reach, LayerMask ignore,
                           std::span<Blocker> out) noexcept {
  std::size_t count = 0;
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    if (!collider->IsEnabled() || static_cast<bool>(collider->isTrigger) || ignore.Contains(collider->layer) ||
        RoleOf(frame, entity) != ColliderRole::Static) {
      continue;
    }
    const WorldShape shape = collider->InWorld(*transform);
    if (SimVector3::Distance(shape.center, center) > reach + shape.BroadRadius()) {
      continue;
    }
    if (count == out.size()) {
      spdlog::error("physics: more than {} static colliders near one body; the rest are ignored", out.size());
      break;
    }
    out[count++] = Blocker{entity, shape, collider};
  }
  return count;
}

std::optional<Push> DeepestPush(const WorldShape& shape, std::span<const Blocker> blockers) noexcept {
  std::optional<Push> deepest;
  const auto key = [](const Push& p) {
    const SimVector3& n = p.separation.normal;
    return std::tuple(p.separation.distance.raw, n.x.raw, n.y.raw, n.z.raw, p.blocker->entity.index);
  };
  for (const Blocker& blocker : blockers) {
    if (SimVector3::Distance(shape.center, blocker.shape.center) <= shape.BroadRadius() + blocker.shape.BroadRadius() &&
        Separate(shape, blocker.shape, false).distance < SimFixed::kZero) {  // the normal only for real pushes
      const Push push{&blocker, Separate(shape, blocker.shape)};
      if (push.separation.distance < SimFixed::kZero && (!deepest || key(push) < key(*deepest))) {
        deepest = push;
      }
    }
  }
  return deepest;
}

}  // namespace simfw::physics

#include "platform/simfw/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/simfw/physics/tests/PhysicsTestScene.h"

namespace simfw::testing {
namespace {

struct Near {
  EntityHandle entity;
  SimVector3 center;
  bool operator==(const Near&) const = default;
};

std::vector<Near> Gathered(const Frame& frame, const SimVector3& center, SimFixed reach) {
  std::vector<Near> near;
  for (const physics::Blocker& b : physics::GatherBlockers(frame, center, reach, {})) near.push_back({b.entity, b.shape.center});
  return near;
}

// What GatherBlockers answers, from a walk of the whole entity table.
std::vector<Near> Walked(const Frame& frame, const SimVector3& center, SimFixed reach) {
  std::vector<Near> near;
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    const WorldShape shape = collider->InWorld(*transform);
    if (collider->IsEnabled() && !static_cast<bool>(collider->isTrigger) &&
        physics::RoleOf(frame, entity) == physics::ColliderRole::Static &&
        !SimVector3::DistanceExceeds(shape.center, center, reach + shape.BroadRadius())) {
      near.push_back({entity, shape.center});
    }
  }
  return near;
}

struct Role {
  EntityHandle entity;
  const SimCollider* collider;
  bool moving;
  bool operator==(const Role&) const = default;
};

std::vector<Role> Listed(const Frame& frame) {
  std::vector<Role> roles;
  std::span<const physics::ListedCollider> listed;
  EXPECT_TRUE(physics::ListColliders(frame, listed));
  for (const physics::ListedCollider& c : listed) roles.push_back({c.entity, c.collider, c.moving});
  return roles;
}

// What ListColliders answers, from a walk of the whole entity table.
std::vector<Role> WalkedRoles(const Frame& frame) {
  std::vector<Role> roles;
  for (auto [entity, collider] : frame.Filter<SimCollider>()) {
    roles.push_back({entity, collider, physics::RoleOf(frame, entity) != physics::ColliderRole::Static});
  }
  return roles;
}

// The colliders the gather and the trigger overlaps keep between calls must follow every change of
// which entities carry them (one that keeps their number too), of roles, transforms and colliders, and
// a switch to another frame.
TEST(PhysicsScene, GatherBlockersFollowsChangesOfTheColliderEntities) {
  PhysicsTestScene scene(MatchScene());
  Frame& frame = scene.Current();
  const std::unique_ptr<Frame> saved = scene.Save();
  const EntityHandle wall = scene.Find(2);
  const EntityHandle goal = scene.Find(70);
  const struct {
    std::string name;
    std::function<void()> change;
  } steps[] = {
      {"as made", [] {}},
      {"a wall destroyed and its slot taken by a new collider",
       [&] {
         frame.DestroyEntity(wall);
         const EntityHandle again = frame.CreateEntity();
         frame.AddComponent(again, SimTransform{});
         frame.AddComponent(again, Box(1, 1, 1));
       }},
      {"a collider moved to an entity without one",
       [&] {
         frame.RemoveComponent<SimCollider>(goal);
         for (auto [entity, transform] : frame.Filter<SimTransform>()) {
           if (!frame.HasComponent<SimCollider>(entity)) {
             frame.AddComponent(entity, Sphere(1));
             break;
           }
         }
       }},
      {"a collider entity without its transform", [&] { frame.RemoveComponent<SimTransform>(scene.Find(3)); }},
      {"a wall made a mover", [&] { frame.AddComponent(scene.Find(4), CharacterMover{}); }},
      {"the ball left without its body", [&] { frame.RemoveComponent<SimBody>(scene.Find(40)); }},
      {"a wall moved", [&] { frame.GetComponent<SimTransform>(scene.Find(5))->position += V(0, 0, 1); }},
      {"a collider entity added", [&] {
         const EntityHandle added = frame.CreateEntity();
         frame.AddComponent(added, SimTransform{});
         frame.AddComponent(added, Box(1, 1, 1));
       }},
      {"a blocking collider switched off", [&] { frame.GetComponent<SimCollider>(scene.Find(60))->SetEnabled(false); }},
      {"a wall grown and made a trigger, another grown",
       [&] {
         frame.GetComponent<SimCollider>(scene.Find(5))->halfExtents.x += F(20);
         frame.GetComponent<SimCollider>(scene.Find(61))->isTrigger = SimBool::From(true);
         frame.GetComponent<SimCollider>(scene.Find(1))->halfExtents.y += F(0.5);
       }},
      {"more static colliders than the gather keeps", [&] {
         for (int i = 0; i < 140; ++i) {
           const EntityHandle added = frame.CreateEntity();
           frame.AddComponent(added, SimTransform{V(-1000 - i, 0, 0)});
           frame.AddComponent(added, Box(1, 1, 1));
         }
       }},
  };
  for (const auto& step : steps) {
    step.change();
    for (const Frame* f : {&frame, saved.get(), &frame}) {
      EXPECT_EQ(Listed(*f), WalkedRoles(*f)) << step.name;
      EXPECT_EQ(Gathered(*f, V(0, 0, 0), F(100)), Walked(*f, V(0, 0, 0), F(100))) << step.name;
      EXPECT_EQ(Gathered(*f, V(9, 1, 0), F(0.5)), Walked(*f, V(9, 1, 0), F(0.5))) << step.name;
    }
  }
}

}  // namespace
}  // namespace simfw::testing

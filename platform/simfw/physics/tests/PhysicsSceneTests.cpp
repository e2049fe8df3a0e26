#include "platform/simfw/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/simfw/physics/tests/PhysicsTestScene.h"

namespace simfw::testing {
namespace {

std::vector<EntityHandle> Visited(const Frame& frame) {
  std::vector<EntityHandle> entities;
  physics::ForEachCollider(frame, [&](EntityHandle entity, const SimCollider& collider, const SimTransform& transform) {
    EXPECT_EQ(&collider, frame.GetComponent<SimCollider>(entity));
    EXPECT_EQ(&transform, frame.GetComponent<SimTransform>(entity));
    entities.push_back(entity);
  });
  return entities;
}

std::vector<EntityHandle> Filtered(const Frame& frame) {
  std::vector<EntityHandle> entities;
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) entities.push_back(entity);
  return entities;
}

// The kept list of collider entities must follow every change of which entities carry colliders,
// including one that keeps their number, and a switch to another frame and back.
TEST(PhysicsScene, ForEachColliderVisitsWhatTheFilterDoes) {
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
      {"a collider entity added", [&] {
         const EntityHandle added = frame.CreateEntity();
         frame.AddComponent(added, SimTransform{});
         frame.AddComponent(added, Box(1, 1, 1));
       }},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(Visited(frame), Filtered(frame)) << step.name;
    EXPECT_EQ(Visited(*saved), Filtered(*saved)) << step.name << ": the frame saved before";
    EXPECT_EQ(Visited(frame), Filtered(frame)) << step.name << ": back again";
  }
}

}  // namespace
}  // namespace simfw::testing

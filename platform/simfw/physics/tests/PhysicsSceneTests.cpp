#include "platform/simfw/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <tuple>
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

// A blocker's every value, shape and bounds included, as the plain walk makes it.
struct Whole {
  EntityHandle entity;
  const SimCollider* collider;
  ColliderShape kind;
  SimVector3 center;
  SimQuaternion rotation;
  SimVector3 halfExtents;
  SimFixed radius;
  SimFixed halfSegment;
  SimFixed broadRadius;
  std::array<std::int64_t, 3> low;
  std::array<std::int64_t, 3> high;
  bool operator==(const Whole&) const = default;
};

Whole WholeOf(EntityHandle entity, const SimCollider* collider, const WorldShape& s, const physics::BroadBox& bounds) {
  return {entity, collider, s.kind, s.center, s.rotation, s.halfExtents, s.radius, s.halfSegment, s.broadRadius,
          bounds.low, bounds.high};
}

std::vector<Whole> GatheredWhole(const Frame& frame, const SimVector3& center, SimFixed reach, LayerMask ignore) {
  std::vector<Whole> near;
  for (const physics::Blocker& b : physics::GatherBlockers(frame, center, reach, ignore)) {
    near.push_back(WholeOf(b.entity, b.collider, b.shape, b.bounds));
  }
  return near;
}

std::vector<Whole> WalkedWhole(const Frame& frame, const SimVector3& center, SimFixed reach, LayerMask ignore) {
  std::vector<Whole> near;
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    const WorldShape shape = collider->InWorld(*transform);
    if (collider->IsEnabled() && !static_cast<bool>(collider->isTrigger) && !ignore.Contains(collider->layer) &&
        physics::RoleOf(frame, entity) == physics::ColliderRole::Static &&
        !(shape.center - center).MagnitudeExceeds(reach + shape.BroadRadius()) && near.size() < physics::kMaxBlockers) {
      near.push_back(WholeOf(entity, collider, shape, physics::BroadBox::Bounds(shape)));
    }
  }
  return near;
}

// The ways a frame hands out a writable collider or transform.
enum class Access { Get, Raw, Filter, PairFilter, Count };

template <class T>
T* Writable(Frame& frame, EntityHandle entity, Access access) {
  switch (access) {
    case Access::Get:
      return frame.GetComponent<T>(entity);
    case Access::Raw:
      return static_cast<T*>(frame.GetComponentRaw(entity, frame.TypeIndex<T>()));
    case Access::Filter:
      for (auto [e, component] : frame.Filter<T>()) {
        if (e == entity) return component;
      }
      return nullptr;
    default:
      for (auto [e, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
        if (e == entity) return std::get<T*>(std::tuple(collider, transform));
      }
      return nullptr;
  }
}

// Seeded changes of every kind a static collider's answer depends on (its transform, each value of its
// collider, its flags and layer, its role, its components), on the frame and on a saved copy, each
// followed by gathers of seeded centres, reaches and ignored layers: every blocker, whole, and every
// placed shape are those the plain walk makes, in the same order. Each change is written through a
// collider and a transform handed out by a seeded one of the frame's ways before a gather, and held
// across it, as a caller may.
TEST(PhysicsScene, GatherBlockersAnswersAsThePlainWalkOverSeededChanges) {
  PhysicsTestScene scene(MatchScene());
  const std::unique_ptr<Frame> saved = scene.Save();
  std::mt19937_64 rng(20261228);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  const auto small = [&] { return SimFixed::FromRaw(static_cast<std::int64_t>(rng() % 65536) - 32768); };
  const auto somewhere = [&] { return V(pick(24) - 12, pick(4) - 1, pick(24) - 12) + V(0.25, 0.5, 0.75); };
  // Picked through the const frame: the only writable access of a round is the one under test.
  const auto anyCollider = [&](const Frame& frame) {
    std::vector<EntityHandle> all;
    for (auto [entity, collider] : frame.Filter<SimCollider>()) all.push_back(entity);
    return all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
  };
  for (int round = 0; round < 600; ++round) {
    Frame& frame = pick(4) == 0 ? *saved : scene.Current();
    const EntityHandle entity = anyCollider(frame);
    const auto access = static_cast<Access>(pick(static_cast<int>(Access::Count)));
    SimCollider* collider = Writable<SimCollider>(frame, entity, access);
    SimTransform* transform = Writable<SimTransform>(frame, entity, access);
    // A pair filter skips an entity without a transform.
    if (collider == nullptr) collider = frame.GetComponent<SimCollider>(entity);
    (void)GatheredWhole(frame, somewhere(), F(2), {});
    switch (pick(12)) {
      case 0:
        if (transform != nullptr) transform->position += SimVector3{small(), small(), small()};
        break;
      case 1:
        if (transform != nullptr) transform->rotation = SimQuaternion::Euler(F(pick(3) * 10), F(pick(360)), F(0));
        break;
      case 2:
        collider->center = pick(2) == 0 ? V(0, pick(3), 0) : V(pick(3) - 1, pick(3), pick(3) - 1);
        break;
      case 3:
        collider->halfExtents += SimVector3{small(), small(), small()};
        break;
      case 4:
        collider->radius = F(0.1 * pick(20));
        collider->height = F(0.2 * pick(20));
        break;
      case 5:
        collider->shape = static_cast<ColliderShape>(pick(3));
        break;
      case 6:
        collider->SetEnabled(!collider->IsEnabled());
        break;
      case 7:
        collider->isTrigger = SimBool::From(!static_cast<bool>(collider->isTrigger));
        break;
      case 8:
        collider->layer = pick(4);
        break;
      case 9:
        if (frame.HasComponent<CharacterMover>(entity)) {
          frame.RemoveComponent<CharacterMover>(entity);
        } else {
          frame.AddComponent(entity, CharacterMover{});
        }
        break;
      case 10:
        if (transform != nullptr) {
          frame.RemoveComponent<SimTransform>(entity);
        } else {
          frame.AddComponent(entity, SimTransform{somewhere()});
        }
        break;
      default:
        break;  // the same bytes again
    }
    for (int query = 0; query < 3; ++query) {
      const SimVector3 center = somewhere();
      const SimFixed reach = F(0.25 * pick(12));
      const LayerMask ignore{static_cast<std::uint32_t>(pick(16))};
      ASSERT_EQ(GatheredWhole(frame, center, reach, ignore), WalkedWhole(frame, center, reach, ignore)) << round;
    }
    for (auto [e, c, t] : frame.Filter<SimCollider, SimTransform>()) {
      const physics::Placement& placed = physics::PlacedShape(e, *c, *t);
      const WorldShape plain = c->InWorld(*t);
      ASSERT_EQ(WholeOf(e, c, placed.shape, placed.bounds), WholeOf(e, c, plain, physics::BroadBox::Bounds(plain))) << round;
    }
  }
}

}  // namespace
}  // namespace simfw::testing

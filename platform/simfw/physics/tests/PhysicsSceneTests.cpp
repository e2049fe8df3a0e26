#include "platform/simfw/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
// collider, its flags and layer, its role, its components; places and sizes about the bounds of the
// short near test and the largest raws), on the frame and on a saved copy, each followed by gathers of
// seeded centres, reaches (at those bounds too) and ignored layers: every blocker, whole, and every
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
  // Raws at the bounds of the gather's short form of the near test (centres within 2^30, a limit below
  // 2^31, parts below 2^61) and at the ends of the range.
  constexpr std::array<std::int64_t, 15> kEdges{
      0, -1, (std::int64_t{1} << 30) - 1, std::int64_t{1} << 30, -(std::int64_t{1} << 30), -(std::int64_t{1} << 30) - 1,
      (std::int64_t{1} << 31) - 2, (std::int64_t{1} << 31) - 1, std::int64_t{1} << 31, (std::int64_t{1} << 61) - 2,
      (std::int64_t{1} << 61) - 1, std::int64_t{1} << 61, std::int64_t{1} << 62, INT64_MAX, INT64_MIN};
  const auto edge = [&] { return SimFixed::FromRaw(kEdges[static_cast<std::size_t>(pick(static_cast<int>(kEdges.size())))]); };
  const auto edgeward = [&] { return SimVector3{edge(), edge(), edge()} + SimVector3{small(), small(), small()}; };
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
    switch (pick(14)) {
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
      case 11:
        if (transform != nullptr) transform->position = edgeward();
        break;
      case 12:
        collider->radius = edge();
        collider->halfExtents = SimVector3{edge(), small(), edge()};
        break;
      default:
        break;  // the same bytes again
    }
    for (int query = 0; query < 3; ++query) {
      const SimVector3 center = pick(3) == 0 ? edgeward() : somewhere();
      const SimFixed reach = pick(4) == 0 ? edge() : F(0.25 * pick(12));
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

// A static sphere moved and sized to raws about the bounds of the gather's short form of the near test
// (centres within 2^30, the sums of squares and (limit + 1)^2 in 64 bits) and to the largest raws: the
// gather answers as the plain walk, and that answer is the one each case is made for.
TEST(PhysicsScene, GatherBlockersAnswersAsThePlainWalkAboutTheBoundsOfTheShortNearTest) {
  constexpr std::int64_t kCenterBound = std::int64_t{1} << 30;  // the first centre raw outside
  constexpr std::int64_t kLimitBound = std::int64_t{1} << 31;   // the first limit (reach + radius) outside
  constexpr std::int64_t kHalfWrap = 1518500250;  // twice it, squared twice, passes 2^64 by 0.26^2
  const struct {
    std::string name;
    std::array<std::int64_t, 3> at;  // the sphere's centre
    std::int64_t radius;
    std::array<std::int64_t, 3> center;  // the gather's
    std::int64_t reach;
    bool near;
  } cases[] = {
      {"apart by the largest plain limit", {1 - kCenterBound, 0, 0}, 0, {kCenterBound - 1, 0, 0}, kLimitBound - 2, true},
      {"a raw beyond the largest plain limit", {1 - kCenterBound, 0, 0}, 0, {kCenterBound - 1, 0, 0}, kLimitBound - 3, false},
      {"the limit past the plain range by the radius", {1 - kCenterBound, 0, 0}, 1, {kCenterBound - 1, 0, 0}, kLimitBound - 3, true},
      {"a centre just outside the plain range", {-kCenterBound, 0, 0}, 0, {kCenterBound - 1, 0, 0}, kLimitBound - 1, true},
      {"just out of reach from outside the plain range", {-kCenterBound, 0, 0}, 0, {kCenterBound - 1, 0, 0}, kLimitBound - 2, false},
      {"squares that pass 2^64 together", {kHalfWrap, kHalfWrap, 0}, 0, {-kHalfWrap, -kHalfWrap, 0}, 65536, false},
      {"a limit whose square passes 2^64", {0, 0, 0}, 0, {kCenterBound - 1, 0, 0}, (std::int64_t{1} << 32) - 1, true},
      {"a limit far beyond", {0, 0, 0}, std::int64_t{1} << 62, {kCenterBound - 1, 5, -7}, 0, true},
      {"a negative reach the radius makes up for", {3, 4, 0}, 6, {0, 0, 0}, -1, true},
      {"a negative limit", {0, 0, 0}, 1, {0, 0, 0}, -2, false},
      {"the largest raws, a raw apart as they wrap", {INT64_MAX, 0, 0}, 0, {INT64_MIN, 0, 0}, 1, true},
      {"the largest raws, out of reach", {INT64_MAX, INT64_MAX, INT64_MAX}, 0, {0, 0, 0}, INT64_MAX - 1, false},
  };
  const auto raws = [](const std::array<std::int64_t, 3>& v) {
    return SimVector3{SimFixed::FromRaw(v[0]), SimFixed::FromRaw(v[1]), SimFixed::FromRaw(v[2])};
  };
  PhysicsTestScene scene(MatchScene());
  Frame& frame = scene.Current();
  const EntityHandle wall = scene.Find(2);
  for (const auto& c : cases) {
    *frame.GetComponent<SimTransform>(wall) = SimTransform{raws(c.at)};
    SimCollider& sphere = *frame.GetComponent<SimCollider>(wall);
    sphere.shape = ColliderShape::Sphere;
    sphere.center = SimVector3{};
    sphere.radius = SimFixed::FromRaw(c.radius);
    const std::vector<Whole> gathered = GatheredWhole(frame, raws(c.center), SimFixed::FromRaw(c.reach), {});
    ASSERT_EQ(gathered, WalkedWhole(frame, raws(c.center), SimFixed::FromRaw(c.reach), {})) << c.name;
    const bool found = std::any_of(gathered.begin(), gathered.end(), [&](const Whole& w) { return w.entity == wall; });
    EXPECT_EQ(found, c.near) << c.name;
  }
}

}  // namespace
}  // namespace simfw::testing

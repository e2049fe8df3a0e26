#include "platform/simfw/frame/Frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "platform/simfw/frame/SimFilterSystem.h"

namespace {

using simfw::ComponentRegistry;
using simfw::EntityHandle;
using simfw::FrameConfig;
using simfw::FrameLayout;
using simfw::HeapList;
using simfw::SimRng;


struct Position {
  std::int32_t x, y;
};
struct Health {
  std::int32_t hp;
};
struct Score {
  std::int32_t red, blue;
};
struct Inventory {
  HeapList<std::int32_t> items;
  void ClearPointers(simfw::Frame& frame) { frame.FreeList(items); }
};

// Suite named after the class under test.
struct Frame : ::testing::Test {
  static ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    registry.Register<Position>("Position");
    registry.Register<Health>("Health", {.capacity = 3});
    registry.Register<Score>("Score", {.singleton = true});
    registry.Register<Inventory>("Inventory");
    return registry;
  }
  ComponentRegistry registry = MakeRegistry();
  FrameLayout layout{registry, FrameConfig{.maxEntities = 8, .heapBytes = 4096}};
  simfw::Frame frame{layout, registry};
};

TEST_F(Frame, StaleHandlesNeverResolveAfterSlotReuse) {
  const EntityHandle first = frame.CreateEntity();
  ASSERT_NE(frame.AddComponent(first, Position{1, 2}), nullptr);
  ASSERT_TRUE(frame.DestroyEntity(first));
  const EntityHandle second = frame.CreateEntity();

  EXPECT_EQ(second.index, first.index);
  EXPECT_EQ(second.version, first.version + 1);
  EXPECT_FALSE(frame.Exists(first));
  EXPECT_EQ(frame.GetComponent<Position>(first), nullptr);
  EXPECT_EQ(frame.GetComponent<Position>(second), nullptr) << "components do not survive the slot";
  EXPECT_FALSE(frame.DestroyEntity(first));
  EXPECT_FALSE(frame.Exists(EntityHandle::None()));
  EXPECT_FALSE(frame.Exists(EntityHandle{5, 1})) << "slot never used";
  EXPECT_EQ(frame.EntityCount(), 1U);
}

TEST_F(Frame, EntityTableAndPoolLimitsFailWithoutSideEffects) {
  std::vector<EntityHandle> entities;
  for (int i = 0; i < 8; ++i) entities.push_back(frame.CreateEntity());
  EXPECT_TRUE(frame.CreateEntity().IsNone());

  for (int i = 0; i < 3; ++i) EXPECT_NE(frame.AddComponent(entities[i], Health{i}), nullptr);
  EXPECT_EQ(frame.AddComponent(entities[3], Health{3}), nullptr) << "pool capacity 3";
  EXPECT_EQ(frame.AddComponent(entities[0], Health{9}), nullptr) << "already present";
  EXPECT_EQ(frame.GetComponent<Health>(entities[0])->hp, 0);
  EXPECT_FALSE(frame.HasComponent<Health>(entities[3]));
  EXPECT_EQ(frame.ComponentCount<Health>(), 3U);
}

TEST_F(Frame, RemovingComponentsKeepsEveryOtherEntitysValue) {
  std::vector<EntityHandle> entities;
  for (int i = 0; i < 6; ++i) {
    entities.push_back(frame.CreateEntity());
    frame.AddComponent(entities.back(), Position{i, -i});
  }
  EXPECT_TRUE(frame.RemoveComponent<Position>(entities[1]));
  EXPECT_FALSE(frame.RemoveComponent<Position>(entities[1]));
  frame.DestroyEntity(entities[4]);
  for (int i : {0, 2, 3, 5}) {
    const Position* p = frame.GetComponent<Position>(entities[static_cast<std::size_t>(i)]);
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->x, i);
    EXPECT_EQ(p->y, -i);
  }
  EXPECT_EQ(frame.ComponentCount<Position>(), 4U);
}

TEST_F(Frame, FilterVisitsMatchingEntitiesInSlotOrder) {
  std::vector<EntityHandle> entities;
  for (int i = 0; i < 6; ++i) entities.push_back(frame.CreateEntity());
  // Added in a scrambled order: the pool order differs from the slot order.
  for (int i : {4, 1, 5, 0, 2}) frame.AddComponent(entities[static_cast<std::size_t>(i)], Position{i, 0});
  for (int i : {5, 2, 1, 3}) frame.AddComponent(entities[static_cast<std::size_t>(i)], Health{10 * i});
  frame.DestroyEntity(entities[2]);

  std::vector<std::uint32_t> visited;
  for (auto [entity, position, health] : frame.Filter<Position, Health>()) {
    visited.push_back(entity.index);
    EXPECT_EQ(health->hp, 10 * position->x);
    (void)frame.CreateEntity();  // created during the walk: not visited, no harm
  }
  EXPECT_EQ(visited, (std::vector<std::uint32_t>{1, 5}));
}

// A slot is judged when the walk reaches it: what the walk changed on later entities counts, in
// the pool the walk skips by (Health, the smaller) as in the other.
TEST_F(Frame, FilterJudgesEachSlotWhenItGetsThere) {
  std::vector<EntityHandle> entities;
  for (int i = 0; i < 6; ++i) {
    entities.push_back(frame.CreateEntity());
    frame.AddComponent(entities.back(), Position{i, 0});
  }
  frame.AddComponent(entities[0], Health{0});
  frame.AddComponent(entities[3], Health{3});
  std::vector<std::uint32_t> visited;
  for (auto [entity, position, health] : frame.Filter<Position, Health>()) {
    visited.push_back(entity.index);
    if (entity.index == 0) {
      frame.RemoveComponent<Health>(entities[3]);
      frame.AddComponent(entities[4], Health{4});
      frame.AddComponent(entities[5], Health{5});
      frame.RemoveComponent<Position>(entities[5]);
    }
  }
  EXPECT_EQ(visited, (std::vector<std::uint32_t>{0, 4}));
}

// Changes one of the first `slots` slots: an entity made, destroyed, or given or spared a component.
void ChangeOneSlot(simfw::Frame& frame, std::uint64_t pick, std::uint32_t slots) {
  const EntityHandle entity = frame.EntityAt(static_cast<std::uint32_t>(pick >> 8) % slots);
  switch (pick % 6) {
    case 0: (void)frame.CreateEntity(); break;
    case 1: frame.DestroyEntity(entity); break;
    case 2: frame.AddComponent(entity, Position{}); break;
    case 3: frame.AddComponent(entity, Health{}); break;
    case 4: frame.RemoveComponent<Position>(entity); break;
    default: frame.RemoveComponent<Health>(entity); break;
  }
}

// The walk jumps between the slots its smallest pool held when it began and falls back to judging
// every slot once the frame changes under it; either way it visits what a plain walk judging each
// slot on arrival visits. Two copies of a churned frame are walked side by side, the same seeded
// changes made at each visit; entity tables short and long enough for the jumps, and past them.
TEST(FrameFilter, VisitsWhatAPlainWalkVisitsThroughChangesDuringTheWalk) {
  ComponentRegistry registry;
  registry.Register<Position>("Position");
  registry.Register<Health>("Health");
  for (const std::uint32_t capacity : {70U, 300U, 1100U}) {
    SCOPED_TRACE(capacity);
    const FrameLayout layout{registry, FrameConfig{.maxEntities = capacity, .heapBytes = 1024}};
    simfw::Frame walked{layout, registry};
    simfw::Frame plain{layout, registry};
    std::mt19937_64 churn(capacity);
    for (std::uint32_t i = 0; i < capacity; ++i) (void)walked.CreateEntity();
    for (int walk = 0; walk < 200; ++walk) {
      for (int i = 0; i < 40; ++i) ChangeOneSlot(walked, churn(), capacity);
      plain.CopyFrom(walked);
      const std::uint64_t seed = churn();
      std::mt19937_64 walkedChanges(seed);
      std::mt19937_64 plainChanges(seed);
      const auto during = [&](simfw::Frame& frame, std::mt19937_64& changes) {
        if (changes() % 16 == 0) ChangeOneSlot(frame, changes(), capacity);
      };
      std::vector<std::uint32_t> seen;
      for (auto [entity, position, health] : walked.Filter<Position, Health>()) {
        seen.push_back(entity.index);
        during(walked, walkedChanges);
      }
      std::vector<std::uint32_t> expected;
      for (std::uint32_t slot = 0, end = plain.EntityHighWater(); slot < end; ++slot) {
        const EntityHandle entity = plain.EntityAt(slot);
        if (plain.HasComponent<Position>(entity) && plain.HasComponent<Health>(entity)) {
          expected.push_back(slot);
          during(plain, plainChanges);
        }
      }
      ASSERT_EQ(seen, expected) << "walk " << walk;
      ASSERT_EQ(walked.Checksum(), plain.Checksum()) << "walk " << walk;
    }
  }
}

// A plan kept from walk to walk (as a filter system keeps it from tick to tick) is shared by two
// frames and outlives copies and restores between them: every walk by it visits what a walk making
// its own plan visits, whether the frame changed since the plan was made, is another frame, or was
// overwritten by a copy of one.
TEST(FrameFilter, KeptPlanVisitsWhatAFreshWalkVisits) {
  ComponentRegistry registry;
  registry.Register<Position>("Position");
  registry.Register<Health>("Health");
  const FrameLayout layout{registry, FrameConfig{.maxEntities = 200, .heapBytes = 1024}};
  simfw::Frame frames[2] = {simfw::Frame{layout, registry}, simfw::Frame{layout, registry}};
  std::mt19937_64 churn(5);
  for (simfw::Frame& frame : frames) {
    for (int i = 0; i < 150; ++i) (void)frame.CreateEntity();
  }
  const auto slotsOf = [](auto&& filter) {
    std::vector<std::uint32_t> slots;
    for (auto [entity, position, health] : filter) slots.push_back(entity.index);
    return slots;
  };
  simfw::FilterPlan kept;
  for (int walk = 0; walk < 300; ++walk) {
    simfw::Frame& frame = frames[churn() % 2];
    switch (churn() % 4) {
      case 0: break;  // unchanged since the last walk of this frame
      case 1: frame.CopyFrom(&frame == &frames[0] ? frames[1] : frames[0]); break;
      default: {
        const EntityHandle entity = frame.EntityAt(static_cast<std::uint32_t>(churn() % 150));
        const std::uint64_t pick = churn() % 4;
        if (pick == 0) frame.AddComponent(entity, Position{});
        if (pick == 1) frame.AddComponent(entity, Health{});
        if (pick == 2) frame.RemoveComponent<Position>(entity);
        if (pick == 3) frame.RemoveComponent<Health>(entity);
      }
    }
    const std::vector<std::uint32_t> fresh = slotsOf(frame.Filter<Position, Health>());
    ASSERT_EQ(slotsOf(simfw::FrameFilter<Position, Health>(frame, kept)), fresh) << "walk " << walk;
    ASSERT_EQ(slotsOf(simfw::FrameFilter<Position, Health>(frame, kept)), fresh) << "walk " << walk << " again";
  }
}

// Writes to what it is given and, now and then, changes the frame under its walk.
class Churner final : public simfw::SimFilterSystem<Position, Health> {
 public:
  Churner() : SimFilterSystem("Churner") {}
  void Update(simfw::Frame& frame, EntityHandle entity, Position& position, Health& health) override {
    seen.push_back(entity.index);
    position.x += 1;
    health.hp += static_cast<std::int32_t>(entity.index);
    if (changes != nullptr && (*changes)() % 16 == 0) ChangeOneSlot(frame, (*changes)(), slots);
  }
  std::vector<std::uint32_t> seen;
  std::mt19937_64* changes = nullptr;  // none: the walk changes nothing
  std::uint32_t slots = 0;
};

// Tick after tick, the system visits (and writes) what a plain walk judging each slot on arrival
// does: over frames left as they were since its last walk or changed, changed under the walk or not,
// with fewer matches than it keeps and more, and with two frames taking turns.
TEST(SimFilterSystem, VisitsWhatAPlainWalkVisitsTickAfterTick) {
  ComponentRegistry registry;
  registry.Register<Position>("Position");
  registry.Register<Health>("Health");
  for (const std::uint32_t entities : {12U, 120U}) {
    SCOPED_TRACE(entities);
    const FrameLayout layout{registry, FrameConfig{.maxEntities = 2 * entities, .heapBytes = 1024}};
    simfw::Frame frames[2] = {simfw::Frame{layout, registry}, simfw::Frame{layout, registry}};
    simfw::Frame plain{layout, registry};
    std::mt19937_64 churn(entities);
    for (simfw::Frame& frame : frames) {
      for (std::uint32_t i = 0; i < entities; ++i) {
        const EntityHandle entity = frame.CreateEntity();
        if (churn() % 4 != 0) frame.AddComponent(entity, Position{});
        if (churn() % 4 != 0) frame.AddComponent(entity, Health{});
      }
    }
    Churner system;
    system.slots = entities;
    for (int tick = 0; tick < 400; ++tick) {
      simfw::Frame& frame = frames[churn() % 3 == 0 ? 1 : 0];
      if (churn() % 3 == 0) ChangeOneSlot(frame, churn(), entities);
      plain.CopyFrom(frame);
      const std::uint64_t seed = churn();
      // Quiet walks (no change under them) as often as not.
      const bool quiet = churn() % 2 == 0;
      std::mt19937_64 walkedChanges(seed);
      std::mt19937_64 plainChanges(seed);
      system.changes = quiet ? nullptr : &walkedChanges;
      system.seen.clear();
      static_cast<simfw::SimSystem&>(system).Update(frame);  // as the tick calls it
      std::vector<std::uint32_t> expected;
      for (std::uint32_t slot = 0, end = plain.EntityHighWater(); slot < end; ++slot) {
        const EntityHandle entity = plain.EntityAt(slot);
        if (!plain.HasComponent<Position>(entity) || !plain.HasComponent<Health>(entity)) continue;
        expected.push_back(slot);
        plain.GetComponent<Position>(entity)->x += 1;
        plain.GetComponent<Health>(entity)->hp += static_cast<std::int32_t>(slot);
        if (!quiet && plainChanges() % 16 == 0) ChangeOneSlot(plain, plainChanges(), entities);
      }
      ASSERT_EQ(system.seen, expected) << "tick " << tick;
      ASSERT_EQ(frame.Checksum(), plain.Checksum()) << "tick " << tick;
    }
  }
}

TEST_F(Frame, SingletonExistsAtMostOnce) {
  EXPECT_EQ(frame.GetSingleton<Score>(), nullptr);
  const EntityHandle holder = frame.CreateEntity();
  const EntityHandle other = frame.CreateEntity();
  ASSERT_NE(frame.AddComponent(holder, Score{1, 2}), nullptr);
  EXPECT_EQ(frame.AddComponent(other, Score{3, 4}), nullptr);
  EXPECT_EQ(frame.GetSingleton<Score>()->blue, 2);
  EXPECT_EQ(frame.GetSingletonEntity<Score>(), holder);
  frame.DestroyEntity(holder);
  EXPECT_EQ(frame.GetSingleton<Score>(), nullptr);
  EXPECT_TRUE(frame.GetSingletonEntity<Score>().IsNone());
}

TEST_F(Frame, CopyIsExactAndIndependent) {
  const EntityHandle entity = frame.CreateEntity();
  frame.AddComponent(entity, Position{7, 8});
  Inventory* inventory = frame.AddComponent(entity, Inventory{});
  ASSERT_TRUE(frame.AllocateList(inventory->items));
  for (int i = 0; i < 10; ++i) frame.ResolveList(inventory->items).Add(i);
  frame.Rng() = SimRng::FromSeed(42);

  simfw::Frame copy{layout, registry};
  copy.CopyFrom(frame);
  EXPECT_EQ(copy.Checksum(), frame.Checksum());
  const auto items = copy.ResolveList(copy.GetComponent<Inventory>(entity)->items);
  ASSERT_EQ(items.Count(), 10U);
  EXPECT_EQ(items[9], 9);

  copy.GetComponent<Position>(entity)->x = 70;
  EXPECT_NE(copy.Checksum(), frame.Checksum());
  EXPECT_EQ(frame.GetComponent<Position>(entity)->x, 7);
  EXPECT_EQ(copy.Rng().NextUInt32(), frame.Rng().NextUInt32());
}

// A rollback restores a frame that has moved on (more entities, components, heap blocks) or fallen
// behind; either way the result must be the source byte for byte, padding and unused room included.
TEST_F(Frame, RestoreIsTheSourceByteForByteWhicheverFrameUsedMore) {
  const auto fill = [](simfw::Frame& target, int entities, int items) {
    for (int i = 0; i < entities; ++i) {
      const EntityHandle entity = target.CreateEntity();
      target.AddComponent(entity, Position{i, 2 * i});
      if (i % 3 == 0) target.AddComponent(entity, Health{i});  // the pool holds 3
      Inventory* inventory = target.AddComponent(entity, Inventory{});
      ASSERT_TRUE(target.AllocateList(inventory->items));
      for (int item = 0; item < items; ++item) target.ResolveList(inventory->items).Add(item);
    }
  };
  const auto sameBytes = [](const simfw::Frame& a, const simfw::Frame& b) {
    return std::memcmp(a.ArenaBytes(), b.ArenaBytes(), a.ArenaSize()) == 0;
  };
  fill(frame, 2, 3);
  frame.DestroyEntity(frame.EntityAt(0));

  simfw::Frame ahead{layout, registry};
  ahead.CopyFrom(frame);
  fill(ahead, 5, 40);
  ahead.DestroyEntity(ahead.EntityAt(3));
  ahead.CopyFrom(frame);
  EXPECT_TRUE(sameBytes(ahead, frame)) << "restored over a frame that used more";

  fill(frame, 6, 20);
  ahead.CopyFrom(frame);
  EXPECT_TRUE(sameBytes(ahead, frame)) << "copied over a frame that used less";
}

// What a memo of a component address relies on: every change that can move a component or change
// an entity's components moves the version on, to a value no frame has held, and reads and failed
// changes leave it.
TEST_F(Frame, StructureVersionMovesOnWithEveryStructuralChangeOnly) {
  const EntityHandle kept = frame.CreateEntity();
  frame.AddComponent(kept, Position{1, 1});
  simfw::Frame other{layout, registry};
  std::vector<std::byte> bytes(frame.ArenaBytes(), frame.ArenaBytes() + frame.ArenaSize());
  EntityHandle made;
  struct Step {
    const char* what;
    std::function<void()> run;
    bool moves;
  };
  const std::vector<Step> steps{
      {"create", [&] { made = frame.CreateEntity(); }, true},
      {"add", [&] { frame.AddComponent(made, Position{2, 2}); }, true},
      {"add again (refused)", [&] { frame.AddComponent(made, Position{3, 3}); }, false},
      {"get and write", [&] { frame.GetComponent<Position>(kept)->x = 5; }, false},
      {"filter", [&] { for (auto item : frame.Filter<Position>()) (void)item; }, false},
      {"remove", [&] { frame.RemoveComponent<Position>(kept); }, true},
      {"remove again (refused)", [&] { frame.RemoveComponent<Position>(kept); }, false},
      {"destroy", [&] { frame.DestroyEntity(made); }, true},
      {"destroy stale (refused)", [&] { frame.DestroyEntity(made); }, false},
      {"copy from another frame", [&] { frame.CopyFrom(other); }, true},
      {"restore bytes", [&] { frame.AssignArena(bytes.data(), true); }, true},
      {"forget memos", [&] { frame.ForgetLookupMemos(); }, true},
  };
  std::set<std::uint64_t> held{frame.StructureVersion(), other.StructureVersion()};
  EXPECT_EQ(held.size(), 2u) << "two frames share a version";
  for (const Step& step : steps) {
    const std::uint64_t before = frame.StructureVersion();
    step.run();
    EXPECT_EQ(frame.StructureVersion() != before, step.moves) << step.what;
    if (step.moves) {
      EXPECT_TRUE(held.insert(frame.StructureVersion()).second) << step.what << " reused a version";
    }
  }
}

TEST_F(Frame, DestroyingAnEntityFreesItsComponentsHeapCollections) {
  const std::uint32_t baseline = frame.Heap().BytesInUse();
  const EntityHandle entity = frame.CreateEntity();
  Inventory* inventory = frame.AddComponent(entity, Inventory{});
  ASSERT_TRUE(frame.AllocateList(inventory->items, 64));
  EXPECT_GT(frame.Heap().BytesInUse(), baseline);
  frame.DestroyEntity(entity);
  EXPECT_EQ(frame.Heap().BytesInUse(), baseline);

  const EntityHandle again = frame.CreateEntity();
  inventory = frame.AddComponent(again, Inventory{});
  ASSERT_TRUE(frame.AllocateList(inventory->items, 4));
  frame.RemoveComponent<Inventory>(again);
  EXPECT_EQ(frame.Heap().BytesInUse(), baseline);
}

TEST_F(Frame, PlayerSlotsOutsideTheTableAreRejected) {
  for (int slot : {-1, 20, 1000}) {
    EXPECT_EQ(frame.PlayerInputRecord(slot), nullptr) << slot;
    EXPECT_EQ(frame.PlayerDataRecord(slot), nullptr) << slot;
    EXPECT_FALSE(frame.IsPlayerConnected(slot));
  }
  EXPECT_EQ(frame.PlayerDataRecord(3), nullptr) << "no join data yet";
}

}  // namespace

// Registries of one process each give a type its own index (their registration order), know only
// what they registered, and size pools as set after registration.
TEST(ComponentRegistry, EachRegistryIndexesItsOwnTypesAndSizesTheirPools) {
  ComponentRegistry first;
  first.Register<Position>("Position");
  first.Register<Health>("Health");
  ComponentRegistry second;
  second.Register<Health>("Health");
  second.Register<Position>("Position");
  second.Register<Score>("Score", {.singleton = true});
  EXPECT_EQ(first.IndexOf<Position>(), 0);
  EXPECT_EQ(first.IndexOf<Health>(), 1);
  EXPECT_EQ(first.IndexOf<Score>(), -1);
  EXPECT_EQ(first.IndexOf<Inventory>(), -1);
  EXPECT_EQ(second.IndexOf<Health>(), 0);
  EXPECT_EQ(second.IndexOf<Position>(), 1);
  EXPECT_EQ(second.IndexOf<Score>(), 2);

  second.SetCapacity(second.IndexOf<Position>(), 2);
  const FrameLayout layout{second, FrameConfig{.maxEntities = 8, .heapBytes = 1024}};
  simfw::Frame frame{layout, second};
  const EntityHandle a = frame.CreateEntity(), b = frame.CreateEntity(), c = frame.CreateEntity();
  EXPECT_NE(frame.AddComponent(a, Position{1, 1}), nullptr);
  EXPECT_NE(frame.AddComponent(b, Position{2, 2}), nullptr);
  EXPECT_EQ(frame.AddComponent(c, Position{3, 3}), nullptr) << "pool sized to 2";
  EXPECT_NE(frame.AddComponent(c, Health{3}), nullptr) << "one per entity slot";
  EXPECT_EQ(frame.GetComponent<Position>(b)->x, 2);
}

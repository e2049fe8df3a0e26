#include "platform/simfw/frame/SimFilterSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using simfw::ComponentRegistry;
using simfw::EntityHandle;
using simfw::FrameConfig;
using simfw::FrameLayout;

struct Position {
  std::int32_t x, y;
};
struct Health {
  std::int32_t hp;
};

// Changes one of the first `slots` slots: an entity made, destroyed, or given or spared a component.
void Change(simfw::Frame& frame, std::uint64_t pick, std::uint32_t slots) {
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

// Writes to what it is given and, now and then, changes the frame under its walk.
class Churner final : public simfw::SimFilterSystem<Position, Health> {
 public:
  Churner() : SimFilterSystem("Churner") {}
  void Update(simfw::Frame& frame, EntityHandle entity, Position& position, Health& health) override {
    seen.push_back(entity.index);
    position.x += 1;
    health.hp += static_cast<std::int32_t>(entity.index);
    if (changes != nullptr && (*changes)() % 16 == 0) Change(frame, (*changes)(), slots);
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
      if (churn() % 3 == 0) Change(frame, churn(), entities);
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
        if (!quiet && plainChanges() % 16 == 0) Change(plain, plainChanges(), entities);
      }
      ASSERT_EQ(system.seen, expected) << "tick " << tick;
      ASSERT_EQ(frame.Checksum(), plain.Checksum()) << "tick " << tick;
    }
  }
}

}  // namespace

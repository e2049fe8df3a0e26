#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/simfw/frame/Frame.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/states/RoleStateContext.h"
#include "sim/tests/FrameRewinds.h"

namespace {

using Sim::Custom::Logic::FSMAnimator::RoleStateContext;

class RoleStateContextTest : public ::testing::Test {
 protected:
  RoleStateContextTest()
      : layout_(MakeRegistry(registry_), Sim::MatchFrameConfig()), frame_(layout_, registry_) {}
  static simfw::ComponentRegistry& MakeRegistry(simfw::ComponentRegistry& registry) {
    Sim::RegisterComponents(registry);
    return registry;
  }
  // Adds (or, when `remove`, removes) record `which` of the six a context holds.
  template <class T>
  void Toggle(simfw::EntityHandle entity, bool remove) {
    if (remove) {
      frame_.RemoveComponent<T>(entity);
    } else {
      frame_.AddComponent<T>(entity);
    }
  }
  void Toggle(simfw::EntityHandle entity, std::uint64_t which, bool remove) {
    switch (which % 6) {
      case 0:
        return Toggle<Sim::RoleBase>(entity, remove);
      case 1:
        return Toggle<Sim::PlayerState>(entity, remove);
      case 2:
        return Toggle<Sim::QFSMAnimatorManager>(entity, remove);
      case 3:
        return Toggle<Sim::QFSMAnimatorState>(entity, remove);
      case 4:
        return Toggle<simfw::SimTransform>(entity, remove);
      default:
        return Toggle<simfw::CharacterMover>(entity, remove);
    }
  }

  simfw::ComponentRegistry registry_;
  simfw::FrameLayout layout_;
  simfw::Frame frame_;
};

// The context remembers its records outside the frame, one memo set per entity slot modulo the set
// count; whatever happens in between (records added and removed, entities destroyed and their slots
// reused, slots sharing a set, memos forgotten, rollbacks to an older copy, restores of older bytes),
// it holds what the plain lookups find, stale handles included.
TEST_F(RoleStateContextTest, HoldsWhatThePlainLookupsFindThroughEveryChange) {
  std::vector<simfw::EntityHandle> entities;
  Sim::Testing::FrameRewinds rewinds(frame_);
  std::mt19937_64 random(31);
  for (int step = 0; step < 3000; ++step) {
    const simfw::EntityHandle some =
        entities.empty() ? simfw::EntityHandle{} : entities[random() % entities.size()];
    switch (random() % 12) {
      case 0:
      case 1:
      case 2:
      case 3: {
        // Up to 80 handles (a new one may replace an old one), so that slots 32 apart share a set.
        const simfw::EntityHandle created = frame_.CreateEntity();
        for (std::uint64_t which = 0; which < 6; ++which) {
          if (random() % 4 != 0) Toggle(created, which, false);
        }
        if (entities.size() < 80) {
          entities.push_back(created);
        } else {
          entities[random() % entities.size()] = created;
        }
        break;
      }
      case 4:
      case 5:
        Toggle(some, random(), random() % 2 == 0);
        break;
      case 6:
        frame_.DestroyEntity(some);  // the handle stays in the list, stale
        break;
      case 7:
        frame_.ForgetLookupMemos();
        break;
      case 8:
        rewinds.CopyOrRollBack(random() % 2 == 0);
        break;
      case 9:
        rewinds.SnapshotOrRestore(random() % 2 == 0);
        break;
      default:
        break;
    }
    for (const simfw::EntityHandle entity : entities) {
      Sim::PlayerFSMRef ref;
      ref.playerEntityRef = entity;
      const RoleStateContext context(frame_, ref);
      ASSERT_EQ(context.role, frame_.GetComponent<Sim::RoleBase>(entity)) << "step " << step;
      ASSERT_EQ(context.intents, frame_.GetComponent<Sim::PlayerState>(entity)) << "step " << step;
      ASSERT_EQ(context.machine, frame_.GetComponent<Sim::QFSMAnimatorManager>(entity)) << "step " << step;
      ASSERT_EQ(context.clock, frame_.GetComponent<Sim::QFSMAnimatorState>(entity)) << "step " << step;
      ASSERT_EQ(context.transform, frame_.GetComponent<simfw::SimTransform>(entity)) << "step " << step;
      ASSERT_EQ(context.mover, frame_.GetComponent<simfw::CharacterMover>(entity)) << "step " << step;
    }
  }
}

}  // namespace

// The scene components over a toy match whose entities carry a SimTransform: views made, moved,
// told once their entity is verified and removed with it (rollbacks included); listeners that
// follow their component's enable state.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/simfw/frame/SimFilterSystem.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/scene/SimEntityViewUpdater.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimRunner.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// Places every toy entity with a Position in the world.
class Placement final : public SimFilterSystem<Position> {
 public:
  Placement() : SimFilterSystem("Placement") {}
  void Update(Frame& frame, EntityHandle entity, Position& position) override {
    // The toy's plane is laid flat: its y becomes world z and height stays 0, which is why the
    // first test compares z with at.y.
    frame.SetComponent(entity, SimTransform{{position.value.x, SimFixed::FromInt(0), position.value.y}});
  }
};

// The toy game plus the one component and the one system that the updater needs in order to move
// views.
std::unique_ptr<SimGameDefinition> PlacedToyGame(const AssetDatabase* assets) {
  auto definition = MakeToyGame(assets);
  definition->components.Register<SimTransform>("SimTransform");
  definition->systems.Emplace<Placement>();
  return definition;
}

// Logs the hooks it hears, so a test can count them, and sends the join data of the running game's
// local slots when the match starts.
class Recorder : public SimCallbackBehaviour {
 public:
  std::vector<std::string> heard;
  void OnGameStart(SimGame& game) override {
    heard.emplace_back("start");
    // The second value differs by slot: 100 for slot 0, 101 for slot 1.
    for (int slot : game.GetLocalPlayers()) game.SendPlayerData(slot, ToyPlayerData{1, 100 + slot});
  }
  void OnSimulateFinished(SimGame& /*game*/, const Frame& /*latest*/) override { heard.emplace_back("step"); }
};

// Everything a test needs before it makes its games. Member order matters: the config is
// initialised before the relay, whose first tick is read from it. The updater and the recorder are
// enabled here, ahead of the match, so they hear its start.
struct Scene {
  Scene() : relay({.playerCount = 2, .firstTick = config.rollbackWindow}) {
    views = engine::GameObject::Create("Views")->AddComponent<SimEntityViewUpdater>();
    // The factory keeps a pointer to this Scene to count its calls, so a Scene must stay where it
    // was built.
    views->SetFactory([this](const Frame& frame, EntityHandle entity) -> engine::GameObject* {
      // Returning null leaves the entity without a view, and made counts only the objects really
      // created.
      if (!frame.HasComponent<Position>(entity)) return nullptr;
      ++made;
      return engine::GameObject::Create("view " + std::to_string(entity.index));
    });
    recorder = engine::GameObject::Create("Callbacks")->AddComponent<Recorder>();
  }
  engine::Engine engine;
  ToyAssets assets;
  SimSessionConfig config = ToyConfig(2);
  LocalRelay relay;
  SimEntityViewUpdater* views = nullptr;
  Recorder* recorder = nullptr;
  int made = 0;
};

// Two sessions share one relay, each with one slot, so a tick is confirmed only when both have
// sent their data. On every frame the views of the local game are compared with its newest and
// verified frames.
TEST(SimEntityViewUpdater, ViewsFollowTheNewestFrameAndAreToldOnceTheirEntityIsVerified) {
  Scene scene;
  SimGame local(scene.config, PlacedToyGame(&scene.assets.database), scene.relay, {0}, 3);
  SimGame remote(scene.config, PlacedToyGame(&scene.assets.database), scene.relay, {1}, 0);
  int polls = 0;
  // The address of polls serves only as the subscription key, which the Unsubscribe calls at the
  // end use again. The games get different poll values, 5 and 6.
  local.Callbacks().Subscribe(&polls, [](InputPollCallback& poll) { ToyPoll(5, poll); });
  remote.Callbacks().Subscribe(&polls, [](InputPollCallback& poll) { ToyPoll(6, poll); });
  // Comes before Start, so the scene's listeners are registered with this game when its start hook
  // fires. They hear nothing of the remote game.
  SimRunner runner(local);  // the local game is the running one
  local.Start();
  remote.Start();
  remote.SendPlayerData(1, ToyPlayerData{2, 7});  // the local one's goes from its registered listener

  int instantiated = 0;
  for (int frame = 0; frame < 120; ++frame) {
    remote.Step();
    local.Step();
    for (int index = 0; index < static_cast<int>(local.LatestFrame().EntityHighWater()); ++index) {
      const EntityHandle entity = local.LatestFrame().EntityAt(static_cast<std::uint32_t>(index));
      SimEntityView* view = scene.views->ViewOf(entity);
      // Entities without a Position are passed over because the factory gives them no view.
      if (entity.IsNone() || !local.LatestFrame().HasComponent<Position>(entity)) continue;
      ASSERT_NE(view, nullptr) << "entity " << index << " at frame " << frame;
      const SimVector2 at = local.LatestFrame().GetComponent<Position>(entity)->value;
      EXPECT_FLOAT_EQ(view->GetTransform()->Position().x, at.x.ToFloat());
      EXPECT_FLOAT_EQ(view->GetTransform()->Position().z, at.y.ToFloat());
      if (local.VerifiedFrame().Exists(entity)) {
        EXPECT_TRUE(view->IsInstantiated());
      }
      // Handlers are added on one frame only, and only to views not yet told. Each one counted
      // must therefore have waited for a later verified frame instead of running at once.
      if (!view->IsInstantiated() && frame == 60) {
        view->OnInstantiated([&instantiated](SimEntityView&) { ++instantiated; });
      }
    }
    scene.engine.Step(1.0f / 30.0f);
  }
  EXPECT_GT(instantiated, 0) << "predicted bullets became verified and were told once";
  EXPECT_GT(scene.made, static_cast<int>(scene.views->ViewCount())) << "bullets came and went";
  std::vector<std::uint32_t> walked;
  scene.views->ForEachView([&walked](const SimEntityView& view) { walked.push_back(view.Handle().index); });
  EXPECT_EQ(walked.size(), scene.views->ViewCount());
  EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end())) << "in entity order";
  EXPECT_EQ(scene.recorder->heard.front(), "start");
  // 120 loop steps and one start make 121, so a step is heard once however many ticks it simulated
  // again.
  EXPECT_EQ(scene.recorder->heard.size(), 121U) << "the start and every step of the running game";

  // A disabled listener hears nothing more.
  scene.recorder->SetEnabled(false);
  local.Step();
  // The count stays at 121 although the game stepped; after enabling, the next step makes it 122.
  EXPECT_EQ(scene.recorder->heard.size(), 121U);
  scene.recorder->SetEnabled(true);
  local.Step();
  EXPECT_EQ(scene.recorder->heard.size(), 122U);
  local.Callbacks().Unsubscribe(&polls);
  remote.Callbacks().Unsubscribe(&polls);
}

// Switches the kind function's answer while the match runs and checks that views appear, stay and
// vanish with it, without any entity having to be created or destroyed.
TEST(SimEntityViewUpdater, WithAKindAnEntityWhoseKindChangesGetsTheViewOfItsNewKind) {
  Scene scene;
  bool shown = false;  // stands for what a rollback changes: which entity a handle holds
  scene.views->SetKind([&shown](const Frame& frame, EntityHandle entity) {
    return shown && frame.HasComponent<Position>(entity) ? 1 : 0;
  });
  // One session holds both slots, so no second game is needed to confirm ticks.
  SimGame local(scene.config, PlacedToyGame(&scene.assets.database), scene.relay, {0, 1}, 0);
  int polls = 0;
  local.Callbacks().Subscribe(&polls, [](InputPollCallback& poll) { ToyPoll(5, poll); });
  SimRunner runner(local);
  local.Start();
  local.SendPlayerData(1, ToyPlayerData{2, 7});
  for (int frame = 0; frame < 5; ++frame) local.Step();
  EXPECT_EQ(scene.views->ViewCount(), 0U) << "kind 0: no view, and the factory is not asked";
  EXPECT_EQ(scene.made, 0);
  shown = true;
  // Entities created in the first five steps get no new creation hook; they gain views only
  // through the pass after the step.
  local.Step();
  ASSERT_GT(scene.views->ViewCount(), 0U) << "the entities that are there now get theirs";
  std::map<std::uint32_t, const SimEntityView*> before;
  scene.views->ForEachView([&before](const SimEntityView& view) { before[view.Handle().index] = &view; });
  // Taken after the views exist, so the difference below counts only what the next step makes.
  const int made = scene.made;
  local.Step();
  int fresh = 0;
  scene.views->ForEachView([&](const SimEntityView& view) {
    const auto found = before.find(view.Handle().index);
    if (found == before.end()) {
      ++fresh;
    } else {
      EXPECT_EQ(found->second, &view) << "a kept kind keeps its view";
    }
  });
  EXPECT_EQ(scene.made - made, fresh) << "only new entities get a view";
  shown = false;
  // The entities still exist, but kind 0 takes their views away within a single step.
  local.Step();
  EXPECT_EQ(scene.views->ViewCount(), 0U);
}

}  // namespace

// One presentation frame of a running match (views, follow camera, cut-scene timelines, effects)
// beside one tick of the match it presents, both on a 1 v 1 match of the default data past its
// kick-off.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/MatchStage.h"
#include "match/HeadlessBattleScene.h"
#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace {

constexpr int kPlayers = 2;
constexpr int kWarmUpTicks = 300;  // past the kick-off, roles running at the ball

// Both slots in one session on the in-process relay, the headless players' inputs.
struct RunningMatch final : simfw::SimCallbackListener {
  RunningMatch() {
    (void)simfw::LoadAssets(Sim::MatchData::DefaultBytes(types), types, assets);
    game = std::make_unique<simfw::SimGame>(config, Sim::MakeGameDefinition(config, assets), relay,
                                            std::vector<int>{0, 1}, 2);
    game->AddListener(this);
    game->Callbacks().Subscribe(this, [this](simfw::InputPollCallback& poll) {
      poll.SetInput(Sim::Bots::HeadlessPlayerInput(game->LatestFrame(), 1, poll.Tick(), poll.Player()),
                    simfw::kInputRepeatable);
    });
    game->Start();
  }
  ~RunningMatch() override {
    game->RemoveListener(this);
    game->Callbacks().Unsubscribe(this);
    game->Stop();
  }
  void OnGameStart(simfw::SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, 1));
  }
  void Steps(int count) {
    for (int k = 0; k < count; ++k) game->Step();
  }

  simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  simfw::SimSessionConfig config = Sim::MatchData::SessionConfig(kPlayers, 1);
  simfw::LocalRelay relay{{.playerCount = kPlayers, .firstTick = config.rollbackWindow}};
  std::unique_ptr<simfw::SimGame> game;
};

void BM_MatchTick(benchmark::State& state) {
  RunningMatch match;
  match.Steps(kWarmUpTicks);
  for (auto _ : state) match.Steps(1);
}
BENCHMARK(BM_MatchTick)->Unit(benchmark::kMicrosecond);

void BM_PresentationFrame(benchmark::State& state) {
  RunningMatch match;
  simfw::SimRunner runner(*match.game);  // the views show the running game
  app::MatchStage stage(*match.game, Match::IdentityOf(Sim::Bots::JoinDataForTeams(0, 1)));
  match.Steps(kWarmUpTicks);
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_PresentationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

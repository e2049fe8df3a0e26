// The views' cost per frame: the last session of a 5 v 5 headless match (its simulation tick and an
// engine frame) with the role views of all ten heroes and the ball view (events, animator machines,
// stamina reports to the scripts), in the test's view scene and in the client's battle scene (its
// entity views moved every step and the event bridge's holder report), beside the same session
// without views, in one run. The other nine sessions step outside the timing.
#include <benchmark/benchmark.h>

#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "sim/bots/HeadlessPlayer.h"

namespace {

constexpr std::string_view kPanelScripts = R"(
  UIPhysicalPowerPanel = {SetPhysicalPower = function() end, SetPlayerPhysicalIsShow = function() end}
  UIFightPanel = {SetGiveMeBallPower = function() end}
  PVPRoleManager = {IsUpBodyState = function() return false end, ChangeStateUpBody = function() end,
                    InitMineRole = function() end, InitOpenBallCamera = function() end})";

enum class Views { kNone, kTestScene, kBattleScene };

void MatchFrames(benchmark::State& state, Views views) {
  engine::Engine engine;
  Match::Testing::ScriptHost scripts;
  (void)scripts.Run(kPanelScripts);
  Match::Testing::ViewMatch match({.redPlayers = 5,
                                   .bluePlayers = 5,
                                   .viewedSlot = 9,
                                   .input =
                                       [](int slot, std::int32_t tick, const simfw::Frame& latest) {
                                         return Sim::Bots::HeadlessPlayerInput(latest, 3, tick, slot);
                                       },
                                   .views = views != Views::kNone,
                                   .battleScene = views == Views::kBattleScene});
  for (int i = 0; i < 120; ++i) match.Step();  // every role bound, the match under way
  for (auto _ : state) {
    state.PauseTiming();
    match.StepOthers();
    state.ResumeTiming();
    match.StepViewed();
  }
  state.SetLabel(views == Views::kNone        ? "tick, no views"
                 : views == Views::kTestScene ? "tick + 10 role views + ball view"
                                              : "tick + the battle scene's 10 role views + ball view");
}

void BM_MatchFrameWithoutViews(benchmark::State& state) { MatchFrames(state, Views::kNone); }
void BM_MatchFrameWithViews(benchmark::State& state) { MatchFrames(state, Views::kTestScene); }
void BM_MatchFrameWithBattleScene(benchmark::State& state) { MatchFrames(state, Views::kBattleScene); }

}  // namespace

BENCHMARK(BM_MatchFrameWithoutViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameWithViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameWithBattleScene)->Unit(benchmark::kMicrosecond);

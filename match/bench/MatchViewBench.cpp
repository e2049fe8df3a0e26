// The views' cost per frame: a 5 v 5 headless match stepped with the role views of all ten heroes
// and the ball view (events, animator machines, stamina reports to the scripts, engine frame), beside
// the same match without views, in one run.
#include <benchmark/benchmark.h>

#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "sim/bots/BotInput.h"

namespace {

constexpr std::string_view kPanelScripts = R"(
  UIPhysicalPowerPanel = {SetPhysicalPower = function() end, SetPlayerPhysicalIsShow = function() end}
  UIFightPanel = {SetGiveMeBallPower = function() end}
  PVPRoleManager = {IsUpBodyState = function() return false end, ChangeStateUpBody = function() end,
                    InitMineRole = function() end, InitOpenBallCamera = function() end})";

void MatchFrames(benchmark::State& state, bool views) {
  engine::Engine engine;
  Match::Testing::ScriptHost scripts;
  (void)scripts.Run(kPanelScripts);
  Match::Testing::ViewMatch match({.redPlayers = 5,
                                   .bluePlayers = 5,
                                   .viewedSlot = 9,
                                   .input = [](int slot, std::int32_t tick, const simfw::Frame& latest) {
                                     return Sim::Bots::BallChasingInput(latest, 3, tick, slot);
                                   },
                                   .views = views});
  for (int i = 0; i < 120; ++i) match.Step();  // every role bound, the match under way
  for (auto _ : state) match.Step();
  state.SetLabel(views ? "10 sessions + 10 role views + ball view" : "10 sessions, no views");
}

void BM_MatchFrameWithoutViews(benchmark::State& state) { MatchFrames(state, false); }
void BM_MatchFrameWithViews(benchmark::State& state) { MatchFrames(state, true); }

}  // namespace

BENCHMARK(BM_MatchFrameWithoutViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameWithViews)->Unit(benchmark::kMicrosecond);

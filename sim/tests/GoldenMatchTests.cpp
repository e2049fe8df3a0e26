#include <gtest/gtest.h>

#include "platform/simfw/frame/AssetFile.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/testing/MatchHarness.h"

namespace Sim {
namespace {

// The default match data with 20-second halves, two a side, the ball chasers of seed 1 on every slot,
// played to the end. Every compiler, optimisation level and sanitizer build ends on the same frame; the
// value changes only when the rules, the default data or the frame layout change on purpose.
TEST(SystemSetup, DefaultMatchOfShortHalvesEndsOnItsGoldenChecksum) {
  constexpr int kPlayers = 4;
  constexpr std::uint64_t kSeed = 1;
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(types, SimFixed::FromInt(20)), types, assets));
  Testing::MatchDriver match(assets, kPlayers, kSeed);
  for (int slot = 0; slot < kPlayers; ++slot) match.Join(slot, Bots::JoinDataFor(slot, kPlayers));
  const auto over = [&] { return match.Frame().GetSingleton<GameManager>()->gameOver; };
  ASSERT_NE(match.Frame().GetSingleton<GameManager>(), nullptr);
  for (int step = 0; step < 10000 && !over(); ++step) {
    const std::int32_t tick = match.Next().tick;
    for (int slot = 0; slot < kPlayers; ++slot) {
      match.SetInput(slot, Bots::BallChasingInput(match.Frame(), kSeed, tick, slot));
    }
    match.Step();
  }
  ASSERT_TRUE(over());
  const GameManager* game = match.Frame().GetSingleton<GameManager>();
  EXPECT_EQ(match.Frame().Tick(), 2163);
  EXPECT_EQ(game->redScore, 0);
  EXPECT_EQ(game->blueScore, 1);
  EXPECT_EQ(match.Frame().Checksum(), 0x32fa660bfc86c5f1ULL);
}

}  // namespace
}  // namespace Sim

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/session/TickSimulator.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/testing/MatchHarness.h"

namespace Sim {
namespace {

bool SameBytes(const simfw::Frame& a, const simfw::Frame& b) {
  return a.ArenaSize() == b.ArenaSize() && std::memcmp(a.ArenaBytes(), b.ArenaBytes(), a.ArenaSize()) == 0;
}

// A whole 5 v 5 match (frames sized to it): every 40 ticks a predicted frame runs 8 ticks ahead on
// other inputs (creating, moving and freeing what they make it) and is then restored from the
// verified frame, as a rollback does; a fresh frame takes a copy too. Both must be the verified frame
// byte for byte, unused room included.
TEST(Frame, MatchFramesRestoredOverOnesThatMovedOnAreTheirSourceByteForByte) {
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(types, SimFixed::FromInt(60)), types, assets));
  constexpr int kPlayers = 10;
  constexpr std::uint64_t kSeed = 5;
  const simfw::SimSessionConfig config = MatchData::SessionConfig(kPlayers, kSeed);
  const auto definition = MakeGameDefinition(config, assets);
  simfw::TickSimulator simulator(config, *definition);
  simfw::Frame verified(simulator.Layout(), definition->components);
  simfw::Frame predicted(simulator.Layout(), definition->components);
  simulator.Init(verified);
  simfw::TickInput input;
  const auto fill = [&](std::int32_t tick, const simfw::Frame& last, bool headless) {
    input = simfw::TickInput{};
    input.tick = tick;
    for (int slot = 0; slot < kPlayers; ++slot) {
      simfw::SlotTickData& data = input.slots[slot];
      data.flags = simfw::kSlotConnected | simfw::kSlotRepeatable;
      Testing::EncodeInput(headless ? Bots::HeadlessPlayerInput(last, kSeed, tick, slot)
                                    : Bots::RandomInput(kSeed, tick, slot),
                           data);
      if (tick == config.rollbackWindow + 1) Testing::EncodeJoinData(Bots::JoinDataFor(slot, kPlayers), data);
    }
  };
  int restores = 0;
  for (int step = 0; step < 20000 && !verified.GetSingleton<GameManager>()->gameOver; ++step) {
    fill(verified.Tick() + 1, verified, true);
    simulator.Simulate(verified, input, true);
    if (step % 40 != 0) continue;
    predicted.CopyFrom(verified);
    for (int i = 0; i < 8; ++i) {
      fill(predicted.Tick() + 1, predicted, false);
      simulator.Simulate(predicted, input, false);
    }
    predicted.CopyFrom(verified);
    ASSERT_TRUE(SameBytes(predicted, verified)) << "restored at tick " << verified.Tick();
    simfw::Frame fresh(simulator.Layout(), definition->components);
    fresh.CopyFrom(verified);
    ASSERT_TRUE(SameBytes(fresh, verified)) << "copied at tick " << verified.Tick();
    EXPECT_EQ(fresh.Checksum(), verified.Checksum());
    ++restores;
  }
  ASSERT_TRUE(verified.GetSingleton<GameManager>()->gameOver);
  EXPECT_GT(restores, 90);
  EXPECT_LT(verified.UsedBytes(), verified.ArenaSize());
}

}  // namespace
}  // namespace Sim

// The match's input over prediction and rollback with the repeat policy the client installs: held
// values (stick, run, track, kick touch) stand in for the ticks nobody polled, one-shot buttons
// (shoot, trip, give-me-ball, kick down) reach exactly the tick they were polled for.
#include "sim/io/HeldInput.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "match/MatchRoom.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "sim/bots/TeamJoinData.h"

namespace Match {
namespace {

// Later than tick 20, from which the shooter holds the stick and run, so the unpolled ticks 41 and
// 42 follow a tick that has both held values and one-shot buttons.
constexpr std::int32_t kPressTick = 40;
const simfw::SimVector2 kStick{simfw::SimFixed::FromInt(0), simfw::SimFixed::FromInt(1)};

// Records what one client sees of slot 0, with predicted and verified frames kept apart. It stays
// registered as a listener for its whole life, so the game has to outlive it; the test declares
// the sides after the games, and they are destroyed first.
struct Side final : simfw::SimCallbackListener {
  explicit Side(simfw::SimGame& game) : game(game) { game.AddListener(this); }
  ~Side() override { game.RemoveListener(this); }
  void OnGameStart(simfw::SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, 1));
  }
  void OnTickPredicted(simfw::SimGame& /*game*/, const simfw::Frame& frame) override {
    const Sim::Input& input = Shooter(frame);
    if (OneShot(input)) predictedOneShot.insert(frame.Tick());
    predictedHeld += input.MoveDir == kStick && static_cast<bool>(input.Run) ? 1 : 0;
  }
  void OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& frame) override {
    const Sim::Input& input = Shooter(frame);
    if (OneShot(input)) verifiedOneShot.insert(frame.Tick());
    verifiedHeld[frame.Tick()] = input.MoveDir == kStick && static_cast<bool>(input.Run);
    checksums[frame.Tick()] = frame.Checksum();
  }
  // Reads slot 0 on both clients: the shooter's own player, and the remote one for the watcher.
  // The cast is there because GetPlayerInput is given a mutable frame; the result is only read.
  static const Sim::Input& Shooter(const simfw::Frame& frame) {
    return *Sim::GetPlayerInput(const_cast<simfw::Frame&>(frame), 0);
  }
  static bool OneShot(const Sim::Input& input) {
    return static_cast<bool>(input.shootBall) || static_cast<bool>(input.tripBall) ||
           static_cast<bool>(input.kickDown) || input.GiveMeBall.IsHeld();
  }

  simfw::SimGame& game;
  std::set<std::int32_t> predictedOneShot, verifiedOneShot;
  int predictedHeld = 0;
  std::map<std::int32_t, bool> verifiedHeld;
  std::map<std::int32_t, std::uint64_t> checksums;
};

TEST(HeldInput, OneShotButtonsReachOneTickOverPredictionAndRollback) {
  const RoomMatch room{.seed = 9, .halfSeconds = 6, .red = 1, .blue = 1};
  MatchMaker shooterMaker, watcherMaker;
  // Both clients are made from the same room bytes, but each has its own setup because the
  // definition is moved into its game.
  auto shooterSetup = shooterMaker.Make(room.Bytes(), 2);
  auto watcherSetup = watcherMaker.Make(room.Bytes(), 2);
  ASSERT_TRUE(shooterSetup && watcherSetup);
  simfw::LocalRelay relay({.playerCount = 2, .firstTick = shooterSetup->config.rollbackWindow});
  simfw::SimGame shooter(shooterSetup->config, std::move(shooterSetup->definition), relay, {0}, 0);
  simfw::SimGame watcher(watcherSetup->config, std::move(watcherSetup->definition), relay, {1}, 3);
  shooter.Callbacks().SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
  watcher.Callbacks().SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
  int poller = 0;
  shooter.Callbacks().Subscribe(&poller, [](simfw::InputPollCallback& poll) {
    // Leaving without SetInput right after the press is the hard case: repeating the whole of tick
    // 40 would press the buttons again at 41 and 42.
    if (poll.Tick() == kPressTick + 1 || poll.Tick() == kPressTick + 2) return;  // nobody polled
    Sim::Input input{};
    if (poll.Tick() >= 20) {
      input.MoveDir = kStick;
      input.Run = simfw::SimBool::From(true);
    }
    const bool press = poll.Tick() == kPressTick;
    input.shootBall = simfw::SimBool::From(press);
    input.tripBall = simfw::SimBool::From(press);
    input.kickDown = simfw::SimBool::From(press);
    input.GiveMeBall = simfw::SimButton::FromHeld(press);
    poll.SetInput(input, simfw::kInputRepeatable);
  });
  watcher.Callbacks().Subscribe(&poller, [](simfw::InputPollCallback& poll) {
    poll.SetInput(Sim::Input{}, simfw::kInputRepeatable);
  });
  // Built before Start, so that OnGameStart reaches them and sends the join data.
  Side shooterSide(shooter);
  Side watcherSide(watcher);
  shooter.Start();
  watcher.Start();
  for (int i = 0; i < 90; ++i) {
    shooter.Step();
    watcher.Step();
  }

  const std::set<std::int32_t> once = {kPressTick};
  EXPECT_EQ(shooterSide.verifiedOneShot, once);
  EXPECT_EQ(watcherSide.verifiedOneShot, once) << "the rollback brings the buttons in once";
  EXPECT_TRUE(watcherSide.predictedOneShot.empty()) << "a predicted tick never repeats a button";
  EXPECT_GT(watcherSide.predictedHeld, 20) << "the held stick and run are predicted";
  // at() throws for a tick that was never verified, so a missing tick fails the test instead of
  // reading as false.
  EXPECT_TRUE(shooterSide.verifiedHeld.at(kPressTick + 1)) << "unpolled ticks keep the stick held";
  EXPECT_TRUE(shooterSide.verifiedHeld.at(kPressTick + 2));
  int common = 0;
  for (const auto& [tick, checksum] : watcherSide.checksums) {
    // The clients need not have verified the same ticks, so the common ones are compared; the
    // count below keeps the loop from passing on few or none.
    if (!shooterSide.checksums.contains(tick)) continue;
    ++common;
    EXPECT_EQ(shooterSide.checksums.at(tick), checksum) << "tick " << tick;
  }
  EXPECT_GT(common, 60);
}

}  // namespace
}  // namespace Match

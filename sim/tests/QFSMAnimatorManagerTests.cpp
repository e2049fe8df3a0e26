#include <gtest/gtest.h>

#include <vector>

#include "platform/simfw/session/SyncTest.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/PlayerState.h"
#include "sim/match/TimerManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/states/QFSMAnimatorStateTable.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

// Two roles in play: slot 0 (red) holds the ball, slot 1 (blue) does not.
class QFSMAnimatorManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Start();
    match.Game().openBall = SimBool::From(true);
  }
  PlayerState& Intents(int slot) { return *PlayerState::GetInstance(match.Frame(), match.Role(slot)); }
  void Sprint(int slot, bool run) {
    Input input{};
    input.Run = SimBool::From(run);
    match.Driver().SetInput(slot, input);
  }
  // Slot 0 (red, first half) pushes the stick by (x, y).
  void Stick(SimFixed x, SimFixed y) {
    Input input{};
    input.MoveDir = {x, y};
    match.Driver().SetInput(0, input);
  }
  // The state changes of the last tick (after the per-tick report of every role's state).
  std::vector<int> Changes() {
    std::vector<int> states;
    const auto events = match.Driver().EventsOf<EventFSMAnimator>();
    for (std::size_t i = 2; i < events.size(); ++i) states.push_back(events[i].state);
    return states;
  }
  std::vector<int> BallStates() {
    std::vector<int> states;
    for (const auto& event : match.Driver().EventsOf<EventFSMBallAnimator>()) states.push_back(event.state);
    return states;
  }
  bool TimerRuns(int slot, SlotTimer timer) {
    return TimerManager::GetInstance(match.Frame())->IsRun(match.Frame(), TimerName::ForSlot(timer, slot));
  }

  RoleTestMatch match{2};
};

TEST_F(QFSMAnimatorManagerTest, ChangesAreRefusedForTheCurrentStateUnknownStatesAndRefusingGuards) {
  QFSMAnimatorManager& machine = match.Machine(1);
  simfw::Frame& frame = match.Frame();
  machine.Init(frame, match.Role(1), PlayerSlot::FromIndex(1));
  EXPECT_EQ(machine.currentState, S::None);
  EXPECT_EQ(machine.afterState, S::None);
  EXPECT_TRUE(machine.ChangeState(frame, S::Idle));
  EXPECT_EQ(machine.currentState, S::Idle);
  EXPECT_EQ(machine.afterState, S::None);
  const SimFixed started = QFSMAnimatorState::GetInstance(frame, match.Role(1))->startTime;
  match.Driver().Step();
  // Neither the current state, a state the factory refuses, a value outside the enum nor a named
  // state without operations (logged, while there is one) changes anything; the clip clock keeps
  // running.
  std::vector<S> refusals{S::Idle, S::ControlBallChest, S::GiveMeBall, static_cast<S>(47), static_cast<S>(-1)};
  for (int value = 0; value < kQFSMAnimatorStateCount; ++value) {
    if (!FindQFSMAnimatorStateOps(static_cast<S>(value))->registered) {
      refusals.push_back(static_cast<S>(value));
      break;
    }
  }
  for (const auto refused : refusals) {
    EXPECT_FALSE(machine.ChangeState(frame, refused)) << static_cast<int>(refused);
    EXPECT_EQ(machine.currentState, S::Idle);
    EXPECT_EQ(machine.afterState, S::None);
  }
  EXPECT_EQ(QFSMAnimatorState::GetInstance(frame, match.Role(1))->startTime, started);
  // None is accepted; the machine then stands still.
  EXPECT_TRUE(machine.ChangeState(frame, S::None));
  EXPECT_EQ(machine.afterState, S::Idle);
  Intents(1).run = SimBool::From(true);
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::None);
  EXPECT_TRUE(Changes().empty());
}

TEST_F(QFSMAnimatorManagerTest, EachChangeExitsTheOldStateThenEntersAndAnnouncesTheNew) {
  QFSMAnimatorManager& machine = match.Machine(1);
  // A guard that refuses: too little sprint power to run, so the role walks.
  match.Base(1).roleRuntimeData.runPower = Dec(1);
  Sprint(1, true);
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::Walk);
  EXPECT_EQ(Changes(), (std::vector<int>{2}));
  // Accepted: the guard swaps the refill for the drain timer, the entry is announced.
  match.Base(1).roleRuntimeData.runPower = Dec(5);  // below full, so the refill timer keeps running
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::Run);
  EXPECT_EQ(machine.afterState, S::Walk);
  EXPECT_EQ(Changes(), (std::vector<int>{3}));
  EXPECT_TRUE(TimerRuns(1, SlotTimer::RunNeedPower));
  EXPECT_FALSE(TimerRuns(1, SlotTimer::RunPowerResume));
  const SimFixed zBefore = match.Transform(match.Role(1)).position.z;
  match.Driver().Step();
  EXPECT_LT(match.Transform(match.Role(1)).position.z, zBefore);  // blue runs along its forward, -Z
  // Released: Run's exit restarts the refill before Idle's entry.
  Sprint(1, false);
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::Idle);
  EXPECT_EQ(machine.afterState, S::Run);
  EXPECT_EQ(Changes(), (std::vector<int>{1}));
  EXPECT_FALSE(TimerRuns(1, SlotTimer::RunNeedPower));
  EXPECT_TRUE(TimerRuns(1, SlotTimer::RunPowerResume));
}

TEST_F(QFSMAnimatorManagerTest, TheHolderDribblesAndStopsWithTheBallAtItsFoot) {
  QFSMAnimatorManager& machine = match.Machine(0);
  Stick(SimFixed{}, SimFixed::kOne);  // red's forward, +Z
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::HoldBallWalk);
  EXPECT_EQ(Changes(), (std::vector<int>{4}));
  EXPECT_EQ(BallStates(), (std::vector<int>{4}));
  const SimFixed zBefore = match.Transform(match.Role(0)).position.z;
  match.Driver().Steps(10);
  EXPECT_GT(match.Transform(match.Role(0)).position.z, zBefore);
  EXPECT_LT(SimVector3::Distance(match.Ball().position, match.Base(0).GetBindBallPoint(match.Frame())), Dec(0.5));
  Stick(SimFixed{}, SimFixed{});
  match.Driver().Step();
  EXPECT_EQ(machine.currentState, S::Idle);
  EXPECT_EQ(machine.afterState, S::HoldBallWalk);
  EXPECT_EQ(Changes(), (std::vector<int>{1}));
  EXPECT_EQ(BallStates(), (std::vector<int>{1}));
  match.Driver().Steps(30);
  EXPECT_EQ(machine.currentState, S::Idle);
  EXPECT_LT(SimVector3::Distance(match.Ball().position, match.Base(0).GetBindBallPoint(match.Frame())), Dec(0.01));
}

// Stands in for the kick-off and the shot states: once both roles are there, play starts and red's
// holder kicks the ball toward blue's role.
class KickAndChaseSystem final : public simfw::SimUpdateSystem {
 public:
  KickAndChaseSystem() : SimUpdateSystem("KickAndChaseSystem") {}
  void Update(simfw::Frame& frame) override {
    GameManager* game = GameManager::GetInstance(frame);
    if (game == nullptr) return;
    RoleBase* kicker = RoleBase::GetInstance(frame, game->GetPlayer(frame, 0));
    RoleBase* chaser = RoleBase::GetInstance(frame, game->GetPlayer(frame, 1));
    if (kicker == nullptr || chaser == nullptr) return;
    game->openBall = SimBool::From(true);
    const auto* target = frame.GetComponent<simfw::SimTransform>(chaser->playerEntityRef);
    if (game->footballRight == 0 && game->afterFootballRight == -1) {
      const auto* from = frame.GetComponent<simfw::SimTransform>(kicker->playerEntityRef);
      SimVector3 toChaser = target->position - from->position;
      toChaser.y = SimFixed{};
      kicker->ShootBall(frame, toChaser, SimFixed::FromInt(5));
      // Standing, the kicker would trap its own kick as it leaves the foot.
      kicker->roleCanPickBall = SimBool{};
    }
  }
};

// Blue's role sprints at the ball until it has it, steered from the last frame.
Input ChaseInput(const simfw::Frame& last) {
  auto& frame = const_cast<simfw::Frame&>(last);
  GameManager* game = frame.GetSingleton<GameManager>();
  Input input{};
  const RoleBase* chaser = game == nullptr ? nullptr : RoleBase::GetInstance(frame, game->GetPlayer(frame, 1));
  if (chaser == nullptr || chaser->HasBall()) return input;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  const auto* role = frame.GetComponent<simfw::SimTransform>(chaser->playerEntityRef);
  SimVector3 toBall = ball->position - role->position;
  toBall.y = SimFixed{};
  input.Run = SimBool::From(true);
  input.MoveDir = Bots::StickFor(*game, chaser->teamFlag, toBall.Normalized());
  return input;
}

TEST(QFSMAnimatorManager, BallPassesBetweenTwoRolesIdenticallyAcrossRollbacks) {
  RoleTestMatch assets(2);
  constexpr int kPlayers = 2;
  const simfw::SimSessionConfig config = MatchData::SessionConfig(kPlayers, 5);
  auto definition = MakeGameDefinition(config, assets.Database());
  definition->systems.Emplace<KickAndChaseSystem>();
  simfw::SyncTest test(config, std::move(definition), 8);
  test.SetInputSource([&](std::int32_t tick, simfw::TickInput& input) {
    for (int slot = 0; slot < kPlayers; ++slot) {
      simfw::SlotTickData& data = input.slots[slot];
      data.flags = simfw::kSlotConnected | simfw::kSlotRepeatable;
      if (tick == config.rollbackWindow + 1) Testing::EncodeJoinData(Bots::JoinDataFor(slot, kPlayers), data);
    }
    if (tick > config.rollbackWindow + 1) Testing::EncodeInput(ChaseInput(test.Current()), input.slots[1]);
  });
  test.Start();
  for (int i = 0; i < 90; ++i) {
    ASSERT_TRUE(test.Step()) << "tick " << test.Mismatch()->tick << " differs in " << test.Mismatch()->difference.region;
  }
  auto& frame = const_cast<simfw::Frame&>(test.Current());
  GameManager& game = *GameManager::GetInstance(frame);
  EXPECT_TRUE(game.openBall);
  EXPECT_EQ(game.footballRight, 1);
  EXPECT_EQ(game.afterFootballRight, 0);
  const RoleBase& kicker = *RoleBase::GetInstance(frame, game.GetPlayer(frame, 0));
  const RoleBase& chaser = *RoleBase::GetInstance(frame, game.GetPlayer(frame, 1));
  EXPECT_FALSE(kicker.HasBall());
  EXPECT_TRUE(chaser.HasBall());
  EXPECT_TRUE(chaser.roleRuntimeData.bindBall);
}

}  // namespace
}  // namespace Sim

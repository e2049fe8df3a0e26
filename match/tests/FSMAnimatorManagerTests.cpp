/*
 * Drives a role's animator state machine and checks what each change does to the animator's bools,
 * the scripts and the event bus. A change first asks the scripts whether the state belongs to the
 * upper body; if so it is handed to them, otherwise the machine updates its current and previous
 * state and runs the leaving and entering states. The fixture records script calls in a Lua list
 * and events in a bus recorder, and both must be emptied between checks. Further tests cover the
 * smaller ball machine, one without states, and the turn toward the ball.
 */
#include <gtest/gtest.h>

#include "match/animator/FSMAnimatorManagerFactory.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/TestSupport.h"

namespace Match {
namespace {

using Sim::QFSMAnimatorEnum;
using engine::testing_support::Near;

constexpr std::int32_t kPlayer = 1007;

// The scripts record every question and upper-body call; `upper` lists the upper-body states.
constexpr std::string_view kUpperBodyScript = R"(
  calls = {}
  upper = {}
  PVPRoleManager = {
    IsUpBodyState = function(s) calls[#calls + 1] = "ask " .. s return upper[s] == true end,
    ChangeStateUpBody = function(m, s, enter)
      calls[#calls + 1] = "up " .. s .. " " .. tostring(enter) .. " in " .. m.currentFSMState
    end,
  })";

// The recording script is loaded before the role is added, because the machine asks it about its
// first state while it is being built. Loaded later, that first question would be lost.
class FSMAnimatorManagerTest : public ::testing::Test {
 protected:
  FSMAnimatorManagerTest() {
    EXPECT_EQ(scripts.Run(kUpperBodyScript), "");
    role = &scene.AddRole(kPlayer);
    role->manager->playerId = kPlayer;
    machine = role->manager->fSMAnimatorManager.get();
  }
  // Returns the recorded calls as one string and empties the list, so each use reports what
  // happened since the one before. Tests also call it just to drop earlier entries.
  std::string Calls() { return scripts.Run("local c = table.concat(calls, ', ') calls = {} return c"); }
  // The bools that are on, by name, in state order.
  std::string BoolsOn() const {
    // Walks all state names and not just the expected one, so a bool left on by the previous state
    // shows up in the result.
    std::string on;
    const auto* animator = role->model->GetComponent<engine::Animator>();
    for (std::string_view name : Sim::kQFSMAnimatorNames) {
      if (!animator->GetBool(name)) continue;
      if (!on.empty()) on += ' ';
      on += name;
    }
    return on;
  }

  engine::Engine engine;
  Testing::ScriptHost scripts;
  Testing::ViewScene scene{{}};
  Testing::BusRecorder bus;
  Testing::ViewScene::Role* role = nullptr;
  FSMAnimatorManagerBase* machine = nullptr;
};

TEST_F(FSMAnimatorManagerTest, AFreshHeroMachineAsksTheScriptsAndStartsIdle) {
  EXPECT_EQ(Calls(), "ask 1");
  EXPECT_EQ(machine->currentFSMState, QFSMAnimatorEnum::Idle);
  EXPECT_EQ(machine->afterFSMState, QFSMAnimatorEnum::None);
  EXPECT_EQ(BoolsOn(), "Idle");
  EXPECT_EQ(machine->fSMAnimatorBaseDic.size(), 39U);  // the 38 hero states and TestFancy
}

TEST_F(FSMAnimatorManagerTest, RepeatsAndUnknownStatesChangeNothingButTheScriptIsAskedEachTime) {
  (void)Calls();
  // These are refused for different reasons: Idle is already current, the next two are not
  // registered in the hero machine, and 99 is no named state at all. The question to the scripts
  // comes before these checks, so all five calls leave an entry.
  for (QFSMAnimatorEnum state : {QFSMAnimatorEnum::Idle, QFSMAnimatorEnum::Idle, QFSMAnimatorEnum::GiveMeBall,
                                 QFSMAnimatorEnum::ShootHighBallForward, static_cast<QFSMAnimatorEnum>(99)}) {
    EXPECT_FALSE(machine->ChangeState(state));
  }
  EXPECT_EQ(Calls(), "ask 1, ask 1, ask 28, ask 9, ask 99");
  EXPECT_EQ(machine->currentFSMState, QFSMAnimatorEnum::Idle);
  EXPECT_EQ(machine->afterFSMState, QFSMAnimatorEnum::None);
  EXPECT_EQ(BoolsOn(), "Idle");
}

TEST_F(FSMAnimatorManagerTest, FromWalkToPickBallWalkClearsWalkResetsTheTurnAndHidesTheLines) {
  ASSERT_TRUE(machine->ChangeState(QFSMAnimatorEnum::Walk));
  EXPECT_EQ(BoolsOn(), "Walk");
  role->model->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 40, 0));
  (void)Calls();
  // PickBallWalk sets no bool of its own, so clearing Walk leaves none on. The turn of 40 degrees
  // given above must be gone as well.
  ASSERT_TRUE(machine->ChangeState(QFSMAnimatorEnum::PickBallWalk));
  EXPECT_EQ(BoolsOn(), "");
  EXPECT_TRUE(Near(role->model->GetTransform()->LocalRotation(), engine::Quaternion::Identity()));
  // The fields are already the new ones when the states run.
  EXPECT_EQ(Calls(), "ask 20, up 0 false in 20");
  EXPECT_EQ(bus.records, (std::vector<std::string>{"10101 0 1007"}));
  EXPECT_EQ(machine->afterFSMState, QFSMAnimatorEnum::Walk);
  // Leaving it touches no bool either.
  ASSERT_TRUE(machine->ChangeState(QFSMAnimatorEnum::HoldBallRun));
  EXPECT_EQ(BoolsOn(), "HoldBallRun");
}

TEST_F(FSMAnimatorManagerTest, EachStateAddsItsSideEffects) {
  struct Case {
    QFSMAnimatorEnum state;
    const char* calls;
    std::vector<std::string> bus;
  };
  // The rows form one chain on the same machine, each starting in the state of the row before, so
  // their order matters. BeGrabBall sends 10010 with 0 on entry, and leaving it for
  // ShootBallForward sends 10010 with 1. Placed elsewhere, that row would send nothing.
  const std::vector<Case> cases = {
      {QFSMAnimatorEnum::HoldBallWalk, "ask 4, up 0 false in 4", {}},
      {QFSMAnimatorEnum::TacklesOnStart, "ask 14, up 0 false in 14", {"10101 0 1007"}},
      {QFSMAnimatorEnum::BeGrabBall, "ask 37", {"10010 0 1007"}},
      {QFSMAnimatorEnum::ShootBallForward, "ask 10", {"10010 1 1007"}},  // leaving BeGrabBall
      {QFSMAnimatorEnum::TestFancy, "ask 46", {}},
  };
  (void)Calls();
  for (const Case& c : cases) {
    bus.records.clear();
    ASSERT_TRUE(machine->ChangeState(c.state)) << Sim::QFSMAnimatorName(c.state);
    EXPECT_EQ(BoolsOn(), Sim::QFSMAnimatorName(c.state));
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(bus.records, c.bus) << Sim::QFSMAnimatorName(c.state);
  }
}

TEST_F(FSMAnimatorManagerTest, UpperBodyStatesGoToTheScriptsEveryTimeAndLeaveTheFullBodyAlone) {
  ASSERT_EQ(scripts.Run("upper[28] = true upper[3] = true"), "");
  (void)Calls();
  EXPECT_TRUE(machine->ChangeState(QFSMAnimatorEnum::GiveMeBall));
  EXPECT_TRUE(machine->ChangeState(QFSMAnimatorEnum::GiveMeBall));
  EXPECT_TRUE(machine->ChangeState(QFSMAnimatorEnum::Run));  // registered, still upper-body
  // The trailing 1 is the current state at the time of the call, still Idle, as an upper-body
  // state never replaces it. The repeated request is passed on again instead of being dropped as a
  // repeat.
  EXPECT_EQ(Calls(), "ask 28, up 28 true in 1, ask 28, up 28 true in 1, ask 3, up 3 true in 1");
  EXPECT_EQ(machine->currentFSMState, QFSMAnimatorEnum::Idle);
  EXPECT_EQ(BoolsOn(), "Idle");
}

TEST_F(FSMAnimatorManagerTest, AnAnswerThatIsNoBooleanReadsAsFullBody) {
  // Lua itself treats the number 1 as true, yet only a real boolean true counts as upper body
  // here. An error or a missing function must not stop the change either.
  for (const char* script : {"PVPRoleManager.IsUpBodyState = function() return 1 end",
                             "PVPRoleManager.IsUpBodyState = function() error('broken') end",
                             "PVPRoleManager.IsUpBodyState = nil"}) {
    ASSERT_EQ(scripts.Run(script), "");
    // Picks a state that differs from the current one, because a repeat would return false. The
    // three rounds go from Idle to Walk, then Run, then Walk.
    const QFSMAnimatorEnum next =
        machine->currentFSMState == QFSMAnimatorEnum::Walk ? QFSMAnimatorEnum::Run : QFSMAnimatorEnum::Walk;
    EXPECT_TRUE(machine->ChangeState(next)) << script;
    EXPECT_EQ(machine->currentFSMState, next) << script;
  }
}

TEST_F(FSMAnimatorManagerTest, BallAndTypelessMachinesHoldOnlyTheirStates) {
  engine::GameObject* ball = scene.AddBall();
  // The ball's machine knows fewer states than a hero's. HoldBallRunReady is refused and leaves
  // Idle in place, and HoldBallWalk then replaces it.
  const auto ballMachine = FSMAnimatorManagerFactory::Create(ball, Sim::RoleTypeEnum::FootBall);
  EXPECT_TRUE(ballMachine->ChangeState(QFSMAnimatorEnum::Idle));
  EXPECT_FALSE(ballMachine->ChangeState(QFSMAnimatorEnum::HoldBallRunReady));
  EXPECT_TRUE(ballMachine->ChangeState(QFSMAnimatorEnum::HoldBallWalk));
  const auto* animator = ball->GetComponent<engine::Animator>();
  EXPECT_FALSE(animator->GetBool("Idle"));
  EXPECT_TRUE(animator->GetBool("HoldBallWalk"));

  // A role type without states of its own still yields a usable machine. It refuses changes, and
  // Update has to cope with there being no current state.
  const auto none = FSMAnimatorManagerFactory::Create(ball, static_cast<Sim::RoleTypeEnum>(7));
  EXPECT_TRUE(none->fSMAnimatorBaseDic.empty());
  EXPECT_FALSE(none->ChangeState(QFSMAnimatorEnum::Idle));
  none->Update();
  EXPECT_EQ(none->currentFSMState, QFSMAnimatorEnum::None);
}

TEST_F(FSMAnimatorManagerTest, TheFreeMoveStatesTurnTowardTheBallWhileTheGiveMeBallGesturePlays) {
  engine::GameObject* ball = scene.AddBall();
  // The ball lies along +x but 3 units up. If the height were not ignored, the model would tilt
  // and its facing would gain a vertical part.
  ball->GetTransform()->SetPosition({10, 3, 0});
  engine.Step(0.1f);  // the ball view registers the ball at its first frame
  ASSERT_EQ(scene.Football(), ball);
  auto* animator = role->model->GetComponent<engine::Animator>();
  // The gesture plays on layer 1 while the base state stays Idle. The turn depends on the gesture,
  // so without this line the model would keep its own facing.
  animator->Play("GiveMeBall", 1);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  // Turned toward +x (the ball), about the vertical only.
  const engine::Vector3 facing = role->model->GetTransform()->Forward();
  EXPECT_GT(facing.x, 0.5f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
  // Once the gesture is over it turns back to its own facing.
  for (int i = 0; i < 40; ++i) engine.Step(0.1f);
  EXPECT_TRUE(Near(role->model->GetTransform()->LocalRotation(), engine::Quaternion::Identity(), 1.0f));
}

}  // namespace
}  // namespace Match

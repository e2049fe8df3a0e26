/*
 * Plays headless matches through the view layer and checks what the views show against the
 * simulation frames they mirror: animator bools, outline widths and colours, calls into the Lua
 * panels and messages on the bus. The match tests step a ViewMatch until its roles are bound and
 * then compare the scene with the verified frame or, where prediction matters, with the latest one
 * too. The TeamFlagTest cases run no match: they place five role views by hand and call
 * RoleManager's static functions directly. Both fixtures share the engine and a script host whose
 * Lua tables collect the recorded calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "match/testing/MatchViewHarness.h"
#include "platform/lua/LuaValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/TestSupport.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/match/GameManager.h"

namespace Match {
namespace {

using Sim::QFSMAnimatorEnum;
using Testing::ViewMatch;
using Testing::ViewScene;
using engine::testing_support::LogCapture;

// The scripts the views call, recording what they are told.
constexpr std::string_view kPanelScripts = R"(
  power, charge, shown, mine, cameras = {}, {}, {}, {}, 0
  UIPhysicalPowerPanel = {
    SetPhysicalPower = function(id, run, max) power[id] = {run, max} end,
    SetPlayerPhysicalIsShow = function(id, show) shown[#shown + 1] = id .. "=" .. tostring(show) end,
  }
  UIFightPanel = {SetGiveMeBallPower = function(cd, max) charge[#charge + 1] = cd .. "/" .. max end}
  PVPRoleManager = {
    IsUpBodyState = function() return false end,
    ChangeStateUpBody = function() end,
    InitMineRole = function(role) mine[#mine + 1] = role.playerId end,
    InitOpenBallCamera = function() cameras = cameras + 1 end,
  })";

// Adapts the headless player to ViewMatch's input callback by reordering the arguments. It holds
// no state of its own, so one function can serve all slots.
Sim::Input Chasing(int slot, std::int32_t tick, const simfw::Frame& latest) {
  return Sim::Bots::HeadlessPlayerInput(latest, 5, tick, slot);
}

// The result follows the order of kQFSMAnimatorNames, so callers can compare it with a one-element
// vector. The animator is used without a check: the object must carry one. A bool that is not in
// that name table goes unnoticed here.
std::vector<std::string_view> BoolsOn(const engine::GameObject& object) {
  std::vector<std::string_view> on;
  const auto* animator = object.GetComponent<engine::Animator>();
  for (std::string_view name : Sim::kQFSMAnimatorNames) {
    if (animator->GetBool(name)) on.push_back(name);
  }
  return on;
}

class MatchViewTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so running the scripts here gives each one empty
  // tables and a zero camera count.
  MatchViewTest() { EXPECT_EQ(scripts.Run(kPanelScripts), ""); }

  // The verified frame's state of a bound role, as its view must play it.
  static QFSMAnimatorEnum VerifiedState(ViewMatch& match, const ViewScene::Role& role) {
    // GetInstance takes a mutable frame, hence the cast; this function reads through it and must
    // not write, because the frame belongs to the running match.
    auto& frame = const_cast<simfw::Frame&>(match.Viewed().VerifiedFrame());
    const Sim::QFSMAnimatorManager* machine = Sim::QFSMAnimatorManager::GetInstance(frame, role.manager->entityRef);
    // A role without a machine reads as None, which the caller checks further only if the hero
    // machine's dictionary holds that state.
    return machine != nullptr ? machine->currentState : QFSMAnimatorEnum::None;
  }
  // Checks that every bound role plays its verified state; adds the states played to `seen`.
  static void ExpectRolesPlayVerifiedStates(ViewMatch& match, std::set<QFSMAnimatorEnum>& seen, int step) {
    for (const auto& role : match.Scene().roles) {
      const FSMAnimatorManagerBase& machine = *role->manager->fSMAnimatorManager;
      const QFSMAnimatorEnum state = VerifiedState(match, *role);
      const std::vector<std::string_view> on = BoolsOn(*role->model);
      // Never two bools at once, whatever was predicted or rolled back.
      ASSERT_LE(on.size(), 1U) << "step " << step;
      if (!machine.fSMAnimatorBaseDic.contains(state)) continue;  // not a state of the hero machine
      seen.insert(state);
      ASSERT_EQ(machine.currentFSMState, state) << "step " << step << " player " << role->playerId;
      // The two pick-ball states play with no bool set, so an empty list is expected for them; any
      // other state must have exactly its own name switched on.
      const bool boolless = state == QFSMAnimatorEnum::PickBallWalk || state == QFSMAnimatorEnum::PickBallRun;
      ASSERT_EQ(on, boolless ? std::vector<std::string_view>{} : std::vector{Sim::QFSMAnimatorName(state)})
          << "step " << step;
    }
  }
  // The holder's team in a frame, 0 when the ball is free.
  static std::int32_t HolderTeam(const simfw::Frame& frame) {
    auto& f = const_cast<simfw::Frame&>(frame);
    const Sim::GameManager* game = Sim::GameManager::GetInstance(f);
    // A negative footballRight means that nobody holds the ball. A missing manager, like a missing
    // holder role below, also gives 0, so callers can compare teams without checking first.
    if (game == nullptr || game->footballRight < 0) return 0;
    const auto* role = f.GetComponent<Sim::RoleBase>(game->GetPlayer(f, game->footballRight));
    return role != nullptr ? static_cast<std::int32_t>(role->teamFlag) : 0;
  }
  // The team the ball's outline shows: 0 hidden, else the local player's team when green, the
  // other when red.
  static std::int32_t OutlineTeam(const ViewScene& scene) {
    // Index 1 is FootBallManager::kModelChild, the mesh whose material the ball view changes.
    const engine::GameObject& mesh = *scene.ball->GetTransform()->GetChild(1)->GetGameObject();
    // The width is tested before the colour because hiding the outline sets the width alone and
    // leaves the last holder's colour on the material.
    if (ViewScene::OutlineWidth(mesh) == 0.0f) return 0;
    EXPECT_EQ(ViewScene::OutlineWidth(mesh), RoleManager::kOutlineWidth);
    const auto ours = static_cast<std::int32_t>(scene.local.teamFlag);
    // Teams are numbered 1 and 2, so 3 minus ours is the other one: ours 1 gives 2, ours 2 gives
    // 1.
    return ViewScene::OutlineColor(mesh) == RoleManager::kTeamColor ? ours : 3 - ours;
  }

  // Declared before the script host, so it is built first and destroyed last; a ViewMatch local to
  // a test body is gone before either.
  engine::Engine engine;
  Testing::ScriptHost scripts;
};

// Holds the ball's outline to the holder team carried by the same event that the ball view listens
// to, not to a frame, because the event is sent before the tick's moves and the frame may already
// differ.
TEST_F(MatchViewTest, EveryHeroPlaysTheStateTheSimulationReportsAndTheBallFollowsItsHolder) {
  // The last session steps after the others have sent their input, so it verifies every tick at once.
  ViewMatch match({.viewedSlot = 3, .input = Chasing});
  // The holder as the simulation reports it (it reports before the tick's own moves).
  std::int32_t reported = 0;
  // Its address identifies the subscription, so that UnsubscribeAll after the loop removes the
  // handler that captures the locals by reference.
  const int listener = 0;
  match.Viewed().Events().Subscribe<Sim::EventFootBallRight>(&listener, [&](const Sim::EventFootBallRight& e) { reported = e.teamFlag; });
  std::set<QFSMAnimatorEnum> seen;
  std::set<std::int32_t> outlines;
  bool carried = false;
  for (int step = 0; step < 900; ++step) {
    match.Step();
    if (!match.AllBound() || step < 2) continue;
    ExpectRolesPlayVerifiedStates(match, seen, step);
    // An ASSERT in the helper returns from the helper alone, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    ASSERT_EQ(OutlineTeam(match.Scene()), reported) << "step " << step;
    outlines.insert(reported);
    const std::vector<std::string_view> ball = BoolsOn(*match.Scene().ball);
    ASSERT_EQ(ball.size(), 1U) << "step " << step;
    // Latches: one step with the carried animation is enough, whatever the ball plays afterwards.
    carried = carried || ball[0] == "HoldBallWalk";
  }
  EXPECT_TRUE(match.AllBound());
  // The checks from here on keep the loop from passing emptily. A match in which nobody took the
  // ball would satisfy the outline check at each step, so the free ball, both teams, a carried
  // ball and at least six hero states must have been seen.
  EXPECT_GE(seen.size(), 6U) << "the match should go through many states";
  EXPECT_EQ(outlines, (std::set<std::int32_t>{0, 1, 2}));
  EXPECT_TRUE(carried);
  match.Viewed().Events().UnsubscribeAll(&listener);
}

TEST_F(MatchViewTest, ViewsFollowPredictionsAndComeBackToTheVerifiedStateAfterRollbacks) {
  // Slot 0's view hears its own input at once and the others' three ticks late, so it predicts.
  int steps = 0;
  ViewMatch match({.relayDelay = 3, .input = [&](int slot, std::int32_t tick, const simfw::Frame& latest) {
                     return steps < 600 ? Chasing(slot, tick, latest) : Sim::Input{};
                   }});
  std::set<QFSMAnimatorEnum> seen;
  int predictedOutlines = 0;
  for (; steps < 700; ++steps) {
    match.Step();
    if (!match.AllBound() || steps < 2) continue;
    // The roles are held to the verified frame even on steps where the ball's outline already
    // follows the predicted one.
    ExpectRolesPlayVerifiedStates(match, seen, steps);
    if (HasFatalFailure()) return;
    const std::int32_t shown = OutlineTeam(match.Scene());
    // Counts a step only if the outline disagrees with the verified holder and agrees with the
    // latest frame. With verified 0, latest 1 and shown 1 it counts; with both frames at 1 it
    // cannot.
    if (shown != HolderTeam(match.Viewed().VerifiedFrame()) && shown == HolderTeam(match.Viewed().LatestFrame()))
      ++predictedOutlines;
  }
  EXPECT_GT(predictedOutlines, 0) << "the outline should run ahead of the verified frame";
  // Once the input stops, prediction and verification agree again.
  EXPECT_EQ(OutlineTeam(match.Scene()), HolderTeam(match.Viewed().VerifiedFrame()));
}

TEST_F(MatchViewTest, BoundRolesReportTheirStaminaAndOnlyTheLocalRoleItsCharge) {
  ViewMatch match({.input = Chasing});
  for (int step = 0; step < 120; ++step) match.Step();
  ASSERT_TRUE(match.AllBound());
  for (const auto& role : match.Scene().roles) {
    const Sim::RoleRuntimeData& data = role->manager->roleBase()->roleRuntimeData;
    const std::string id = std::to_string(role->playerId);
    // The raw value is fixed point with 65536 standing for 1.0, so raw 98304 is 1.5. The expected
    // number passes through LuaValue because the script's answer is compared as text.
    EXPECT_EQ(scripts.Run("return power[" + id + "][1]"), ::lua::LuaValue(static_cast<float>(data.runPower.raw) / 65536.0f).ToText());
    EXPECT_EQ(scripts.Run("return power[" + id + "][2]"), ::lua::LuaValue(static_cast<float>(data.runMaxPower.raw) / 65536.0f).ToText());
  }
  // One charge report per frame since the local role was bound, each with the maximum 10.
  EXPECT_EQ(scripts.Run("return charge[#charge]:match('/10$') ~= nil"), "true");
  // The local view adds one entry per Update after its Init, so 120 steps give at most 120. More
  // than 100 means that fewer than 20 frames passed without a report.
  const int charges = std::stoi(scripts.Run("return #charge"));
  EXPECT_GT(charges, 100);
  EXPECT_LE(charges, 120);
}

TEST_F(MatchViewTest, RoleInitBindsModelsOutlinesThemByTeamAndHandsTheLocalRoleToTheScripts) {
  // Built before the match, so messages sent while the roles are being bound are recorded too.
  Testing::BusRecorder bus;
  ViewMatch match({.input = Chasing});
  while (!match.AllBound()) match.Step();
  // RoleInit moves the model in a frame update after Init, so one more step lets the parents and
  // the initRole flags settle before they are checked.
  match.Step();
  // One id and a count of 1 show that the hand-over ran once: a second InitMineRole would read
  // "1000,1000".
  EXPECT_EQ(scripts.Run("return table.concat(mine, ',') .. ' ' .. cameras"), "1000 1");
  // The record reads message, show, flag type: this is what ShowLocalTeamFlag sends for true and
  // Self.
  EXPECT_NE(std::find(bus.records.begin(), bus.records.end(), "10111 1 0"), bus.records.end());
  for (const auto& role : match.Scene().roles) {
    const bool local = role->playerId == 1000;
    // Slots 0 and 1 are red like the local player.
    const bool enemy = role->playerId >= 1002;
    EXPECT_EQ(role->model->GetTransform()->Parent(), role->view->GetTransform()->Find("Model")) << role->playerId;
    EXPECT_FALSE(role->init->initRole);
    EXPECT_EQ(role->view->GetTransform()->Find("LocalOnly") != nullptr, local) << role->playerId;
    // Starts at 1 because RoleManager::ForEachOutline leaves child 0 alone.
    for (int i = 1; i <= ViewScene::kOutlinedChildren; ++i) {
      const engine::GameObject& mesh = *role->model->GetTransform()->GetChild(i)->GetGameObject();
      EXPECT_EQ(ViewScene::OutlineWidth(mesh), local ? 0.0f : RoleManager::kOutlineWidth) << role->playerId;
      // The local role's colour is not checked: RoleInit sets its outline width to 0 and chooses
      // no colour for it.
      if (!local) {
        EXPECT_EQ(ViewScene::OutlineColor(mesh), enemy ? RoleManager::kEnemyColor : RoleManager::kTeamColor);
      }
    }
    EXPECT_EQ(role->manager->teamFlag, enemy ? Sim::TeamFlag::BlueTeam : Sim::TeamFlag::RedTeam);
  }
}

TEST_F(MatchViewTest, ARoleOutsideTheVerifiedFrameIsSkippedAndAModelInPlaceFinishesItsInit) {
  ViewMatch match({.input = Chasing});
  for (int step = 0; step < 30; ++step) match.Step();
  // Adds a view and a model for a player that has no entity in the simulation.
  ViewScene::Role& stray = match.Scene().AddRole(4321);
  {
    LogCapture log;
    // Init merely warns about the missing role and still marks the view as initialised, so the
    // frames stepped below do reach its stamina report.
    stray.manager->Init(simfw::PlayerSlot{9}, simfw::EntityHandle{900, 3}, 4321, Sim::RoleTypeEnum::Kestrovan,
                        Sim::RoleStandPositionEnum::Back);
    EXPECT_NE(log.Text().find("player 4321's role is not in the verified frame"), std::string::npos);
    match.Scene().Bind(stray, simfw::EntityHandle{900, 3});
    EXPECT_FALSE(stray.init->Init());
    EXPECT_NE(log.Text().find("is not a role of the verified frame"), std::string::npos);
  }
  // In these frames ReportStamina finds no role for the stray view and returns before calling the
  // panel, so the power table gets no entry for 4321.
  for (int step = 0; step < 5; ++step) match.Step();
  EXPECT_EQ(scripts.Run("return power[4321]"), "");
  EXPECT_EQ(stray.manager->roleBase(), nullptr);

  // A model already under "Model" is left there and ends the binding.
  stray.model->GetTransform()->SetParent(stray.view->GetTransform()->Find("Model"));
  // Set by hand because the failed Init above returned before it stored the player id or raised
  // initRole.
  stray.init->playerId = 4321;
  stray.init->initRole = true;
  match.Step();
  EXPECT_FALSE(stray.init->initRole);
}

// Lays five roles out on the x axis with the local player at 0, so the distances to players 2, 3,
// 4 and 5 are 3, 2, 3 and 5. The tie between the mates 2 and 4 is deliberate input for the
// nearest-mate search.
class TeamFlagTest : public MatchViewTest {
 protected:
  TeamFlagTest() {
    // The local player 1 (red) and four others around it.
    for (auto [id, team, x] : {std::tuple{1, Sim::TeamFlag::RedTeam, 0.0f}, {2, Sim::TeamFlag::RedTeam, 3.0f},
                               {3, Sim::TeamFlag::BlueTeam, 2.0f}, {4, Sim::TeamFlag::RedTeam, -3.0f},
                               {5, Sim::TeamFlag::BlueTeam, 5.0f}}) {
      ViewScene::Role& role = scene.AddRole(id);
      // Written directly instead of through RoleManager::Init, which takes the team from a running
      // match's verified frame.
      role.manager->playerId = id;
      role.manager->teamFlag = team;
      role.model->GetTransform()->SetPosition({x, 0, 0});
    }
    local = scene.roles[0]->manager;
  }
  // Empties the table while reading it, so each expectation sees just the calls made since the one
  // before.
  std::string Shown() { return scripts.Run("local s = table.concat(shown, ' ') shown = {} return s"); }

  ViewScene scene{{.teamFlag = Sim::TeamFlag::RedTeam, .playerId = 1}};
  Testing::BusRecorder bus;
  RoleManager* local = nullptr;
};

TEST_F(TeamFlagTest, TheLocalHolderSeesItsNearestMateAndOpponentFlaggedUntilItLosesTheBall) {
  RoleManager::UpdateLocalTeamFlag(*local, 1);
  RoleManager::UpdateTeamFlag(*local, 1);
  // Team-mates 2 and 4 are both 3 away: the later one (4) wins; opponent 3 is nearer than 5.
  EXPECT_EQ(bus.records, (std::vector<std::string>{"10111 0 0", "10111 1 1", "10112 1 4 0", "10112 1 3 2"}));
  // Roles are stored in the order they were added, so index 3 is player 4.
  EXPECT_EQ(local->minTeamRoleManager.Get(), scene.roles[3]->manager);
  // Sent again on every report.
  bus.records.clear();
  RoleManager::UpdateTeamFlag(*local, 1);
  EXPECT_EQ(bus.records, (std::vector<std::string>{"10112 1 4 0", "10112 1 3 2"}));

  bus.records.clear();
  LogCapture log;
  // Holder 0 stands for a free ball. The hide messages still name players 4 and 3 because the
  // local view remembered them from the previous report.
  RoleManager::UpdateLocalTeamFlag(*local, 0);
  RoleManager::UpdateTeamFlag(*local, 0);
  EXPECT_EQ(bus.records, (std::vector<std::string>{"10111 1 0", "10111 0 1", "10112 0 4 0", "10112 0 3 2"}));
  EXPECT_NE(log.Text().find("minTeamRoleManager.playerId 4"), std::string::npos);
  // Both references are cleared, so another report without the ball would send no further hide
  // messages.
  EXPECT_FALSE(local->minTeamRoleManager);
  EXPECT_FALSE(local->minEnemyRoleManager);
}

TEST_F(TeamFlagTest, StaminaBarsShowTheLocalRoleAndTheHolderOnly) {
  RoleManager::UpdatePhysicsShow(*local, 0);
  // The hide calls come first, in model order, then the local player and the holder are shown.
  // With holder 0 no role is exempt besides the local one, and the last call carries id 0.
  EXPECT_EQ(Shown(), "2=false 3=false 4=false 5=false 1=true 0=true");
  RoleManager::UpdatePhysicsShow(*local, 3);
  // Player 3 now holds the ball, so it is left out of the hide calls and shown last.
  EXPECT_EQ(Shown(), "2=false 4=false 5=false 1=true 3=true");
}

}  // namespace
}  // namespace Match

// The match event bridge: the identity the scripts set, the simulation events it turns into script
// calls (in order, with their arguments), the lines it shows and hides, and its registrations.
#include "match/LocalDataManager.h"

#include "match/testing/MatchFixture.h"
#include "match/views/RoleManager.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "sim/io/Events.h"

namespace Match::testing {
namespace {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;
using Strings = std::vector<std::string>;

// The base fixture supplies the manager as `data`, its hub and model registry, and the recorders.
// TakeCalls and TakeEvents empty what they return, so a comparison covers what happened since the
// last take.
class LocalDataManagerTest : public MatchFixture {};

// An event with the fields `fill` sets, the others zero.
template <class T, class F>
T Ev(F fill) {
  T event{};
  fill(event);
  return event;
}

// Scales by 65536 and cuts off the rest: 2.5 is exact, while 2.4 becomes 157286 raw units,
// slightly below 2.4.
simfw::SimFixed Seconds(double s) { return simfw::SimFixed{static_cast<std::int64_t>(s * 65536.0)}; }

TEST_F(LocalDataManagerTest, ScriptsSetTheIdentityAndItsHeroTypeAndStandPositionFollow) {
  struct Case {
    const char* call;
    const char* expected;  // roleTypeEnum, roleStandPositionEnum
  };
  // The arguments are team, team index, player id and hero type. Among the values tried, hero
  // types 1, 2, 3 and 6 give role type 1, while 0 and 7 give 0. Indices 0 and 2 give stand
  // position 1, index 4 gives 2, indices 5 and 6 give 3, and -1 and 7, out of range, give 0.
  const std::vector<Case> cases = {
      {"InitGameData(1, 4, 1001, 3)", "1 2"}, {"InitGameData(2, 0, 1002, 6)", "1 1"},
      {"InitGameData(2, 2, 1002, 1)", "1 1"}, {"InitGameData(1, 5, 1003, 0)", "0 3"},
      {"InitGameData(1, 6, 1003, 7)", "0 3"}, {"InitGameData(1, 7, 1004, 2)", "1 0"},
      {"InitGameData(1, -1, 1004, 2)", "1 0"},
  };
  for (const Case& c : cases) {
    // One instance takes the whole table, so a call also has to overwrite what the previous one
    // derived.
    EXPECT_EQ(Run(std::string("local d = LocalDataManager.instance d:") + c.call +
                  " return d.roleTypeEnum .. ' ' .. d.roleStandPositionEnum"),
              c.expected)
        << c.call;
  }
  EXPECT_EQ(Run("local d = LocalDataManager.instance d:InitGameData(2, 3, 77, 1) d:SetFormation(2) "
                "return d.teamFlag .. ' ' .. d.teamIndex .. ' ' .. d.playerId .. ' ' .. d.formation"),
            "2 3 77 2");
  // Reads the same fields natively: the plain numbers the script passed have become enum values,
  // team 2 as blue and formation 2 as ART.
  EXPECT_EQ(data->teamFlag, Sim::TeamFlag::BlueTeam);
  EXPECT_EQ(data->formation, Sim::Formation::ART);
}

TEST_F(LocalDataManagerTest, SimulationEventsReachTheScriptsInOrderWithTheirArguments) {
  // Team index 4 gives stand position 2, which is why the line events below read team=1 pos=2.
  data->InitGameData(1, 4, 1001, 1);
  hub->IsFirstHalf = true;
  // Drops what the setup may have recorded, so the first case starts with an empty list.
  TakeEvents();
  struct Case {
    std::function<void()> deliver;
    Strings calls;
    Strings events;
  };
  // The remaining time is rounded, 2.5 to 3 and 2.4 to 2. A goal by player 0 is ignored, and one
  // that did not count stops after the first two calls, the second of which names the opposing
  // team. A pass counts when both players share a team. The lines come up for the second half at
  // half-time, go off for a celebration and return after the opening timeline.
  const std::vector<Case> cases = {
      {[] { Deliver(Sim::EventStartSecondHalf{}); }, {"UIScoreCtrl.ZhongChangTimeOut()"}, {}},
      {[] { Deliver(Ev<Sim::EventHalfOverTime>([](auto& e) { e.time = Seconds(2.5); })); }, {"UIScoreCtrl.SetZhongChangTimer(3)"}, {}},
      {[] { Deliver(Ev<Sim::EventHalfOverTime>([](auto& e) { e.time = Seconds(2.4); })); }, {"UIScoreCtrl.SetZhongChangTimer(2)"}, {}},
      {[] { Deliver(Ev<Sim::EventHalfOver>([](auto& e) { e.redScore = 2; e.blueScore = 1; })); },
       {"PVPRoleManager.GameOverOrFirstHalfOver()"},
       {"10109 show=1 first=0 team=1 pos=2"}},
      {[] { Deliver(Ev<Sim::EventGameOver>([](auto& e) { e.redScore = 3; e.blueScore = 4; })); },
       {"RoomMessageMgr.SendGameOver(3,4)", "PVPRoleManager.GameOverOrFirstHalfOver()"},
       {}},
      {[] { Deliver(Ev<Sim::EventGoalBirdTimeline>([](auto& e) { e.teamFlag = 1; e.playerId = 1001; e.comeInGoal = simfw::SimBool{1}; })); },
       {"PVPRoleManager.PlayGoalBird(1,1)", "PVPRoleManager.PlayQiuMenHuangDong(2)",
        "PVPRoleManager.OpenComeInGoalCamera(1)", "UIGoalCtrl.CreatePanel(1001)",
        "FightDataManager.AddGoalCountData(1001,1,1)"},
       {}},
      {[] { Deliver(Ev<Sim::EventGoalBirdTimeline>([](auto& e) { e.teamFlag = 2; e.playerId = 0; e.comeInGoal = simfw::SimBool{1}; })); },
       {},
       {}},
      {[] { Deliver(Ev<Sim::EventGoalBirdTimeline>([](auto& e) { e.teamFlag = 2; e.playerId = 1002; e.comeInGoal = simfw::SimBool{0}; })); },
       {"PVPRoleManager.PlayGoalBird(2,2)", "PVPRoleManager.PlayQiuMenHuangDong(1)"},
       {}},
      {[] { Deliver(Ev<Sim::EventShootCount>([](auto& e) { e.playerId = 5; })); }, {"FightDataManager.AddShootCountData(5,1)"}, {}},
      {[] { Deliver(Ev<Sim::EventTacklesCount>([](auto& e) { e.playerId = 6; })); }, {"FightDataManager.AddTotalDefenseCountData(6,1)"}, {}},
      {[] { Deliver(Ev<Sim::EventTacklesSuccess>([](auto& e) { e.playerId = 7; })); }, {"FightDataManager.AddDefenseCountData(7,1)"}, {}},
      {[] { Deliver(Ev<Sim::EventPassBallSuccess>([](auto& e) { e.playerId = 8; e.prePlayerTeamFlag = 2; e.curPlayerTeamFlag = 2; })); },
       {"FightDataManager.AddPassCountData(8,1)"},
       {}},
      {[] { Deliver(Ev<Sim::EventPassBallSuccess>([](auto& e) { e.playerId = 8; e.prePlayerTeamFlag = 2; e.curPlayerTeamFlag = 1; })); },
       {},
       {}},
      {[] { Deliver(Ev<Sim::EventAssist>([](auto& e) { e.platerId = 9; })); }, {"FightDataManager.AddAssistCountData(9,1)"}, {}},
      {[] { Deliver(Ev<Sim::EventRoleTimeline>([](auto& e) { e.playerId = 1001; e.playIndex = 2; e.og = simfw::SimBool{1}; })); },
       {"PVPRoleManager.PlayCelebrate(1001,2,true)"},
       {"10109 show=0 first=1 team=1 pos=2"}},
      {[] { Deliver(Sim::EventResetOpenBall{}); }, {"PVPRoleManager.CloseCelebrate()"}, {}},
      {[] { Deliver(Sim::EventGameStartTimeline{}); }, {"PVPRoleManager.PlayGameStartTimeline()"}, {}},
      {[] { Deliver(Sim::EventEndTimeline{}); },
       {"PVPRoleManager.GameStartTimelineCallBack()"},
       {"10109 show=1 first=1 team=1 pos=2"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    cases[i].deliver();
    // Both recorders are emptied for each case, so an unexpected extra call fails the case that
    // caused it and doesn't spill into the next.
    EXPECT_EQ(TakeCalls(), cases[i].calls) << "case " << i;
    EXPECT_EQ(TakeEvents(), cases[i].events) << "case " << i;
  }
  // Half-time stored 2-1 and the final whistle 3-4. The later result has to replace the earlier
  // one.
  EXPECT_EQ(Run("local s = LocalDataManager.instance.score return s.redScore .. '-' .. s.blueScore"), "3-4");
}

TEST_F(LocalDataManagerTest, HolderReportsAndKickOffResetsReachTheLocalRoleOnceItsModelIsRegistered) {
  data->InitGameData(1, 4, 1001, 1);
  Deliver(Ev<Sim::EventFootBallRight>([](auto& e) {
    e.teamFlag = 1;
    e.playerId = 1001;
  }));
  Deliver(Sim::EventResetOpenBall{});
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.CloseCelebrate()"})
      << "no model yet: both handlers stop there";
  auto* model = engine::GameObject::Create("Hero1001");
  model->AddComponent<RoleManager>()->playerId = 1001;
  // The handlers find the local role by player id in this registry. From here on, the same two
  // events get past the point where they stopped before.
  models->AddModel(1001, model);
  // A report that nobody holds the ball, as the id is 0. It still leads to two calls, one for
  // player 1001 and one for the reported id.
  Deliver(Ev<Sim::EventFootBallRight>([](auto& e) {
    e.teamFlag = 0;
    e.playerId = 0;
  }));
  EXPECT_EQ(TakeCalls(), (Strings{"UIPhysicalPowerPanel.SetPlayerPhysicalIsShow(1001,true)",
                                  "UIPhysicalPowerPanel.SetPlayerPhysicalIsShow(0,true)"}));
  Deliver(Sim::EventResetOpenBall{});
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.CloseCelebrate()", "PVPRoleManager.InitOpenBallCamera()"}));
}

TEST_F(LocalDataManagerTest, TheKickOffSetsTheHubsFlagAndTheSceneLoadShowsTheFirstHalfLines) {
  // Both values are delivered, since the flag has to follow the event and not merely be set by it.
  Deliver(Ev<Sim::EventOpenBall>([](auto& e) { e.openBall = simfw::SimBool{1}; }));
  EXPECT_TRUE(hub->IsOpenBall);
  Deliver(Ev<Sim::EventOpenBall>([](auto& e) { e.openBall = simfw::SimBool{0}; }));
  EXPECT_FALSE(hub->IsOpenBall);
  // Team index 6 gives stand position 3, the pos=3 expected below.
  data->InitGameData(2, 6, 1, 1);
  TakeEvents();
  // An empty result means that the call went through without an error text or a return value.
  EXPECT_EQ(Run("LocalDataManager.instance:GameSceneLoadDone()"), "");
  EXPECT_EQ(TakeEvents(), Strings{"10109 show=1 first=1 team=2 pos=3"});
}

TEST_F(LocalDataManagerTest, DisabledItHearsNoSimulationEventAndDestroyedNoBusEvent) {
  // The two kinds of registration have different lifetimes: simulation events follow the enabled
  // state, bus listeners stay until the object is destroyed.
  data->SetEnabled(false);
  Deliver(Ev<Sim::EventShootCount>([](auto& e) { e.playerId = 5; }));
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_OnServerLinkLost);
  EXPECT_EQ(TakeCalls(), Strings{"RoomMessageMgr.GameOverToMainScene()"}) << "the bus listeners stay while disabled";
  data->SetEnabled(true);
  // Exactly one call is expected, so enabling again may not leave a second subscription behind.
  Deliver(Ev<Sim::EventShootCount>([](auto& e) { e.playerId = 5; }));
  EXPECT_EQ(TakeCalls(), Strings{"FightDataManager.AddShootCountData(5,1)"});

  engine::Object::Destroy(data);
  // Destruction completes with the frame, so the step has to come before the checks on what is
  // left.
  engine.Step(kFrame);
  EXPECT_EQ(LocalDataManager::instance(), nullptr);
  Deliver(Ev<Sim::EventShootCount>([](auto& e) { e.playerId = 5; }));
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_OnServerLinkLost);
  // A second bus id, so the check doesn't rest on one listener. The ids carry no payload here.
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_DisConnect_AutoReconnect);
  EXPECT_TRUE(TakeCalls().empty());
  // Asks the dispatcher directly, as a listener left behind for this id would outlive its object
  // and be called later.
  EXPECT_FALSE(GameDispatcher::Instance().HasListeners(DisPatcherCommonClass::m_JoinGameSuccess));
  // The script side has to see nil too, not a wrapper around the destroyed manager.
  EXPECT_EQ(Run("return LocalDataManager.instance == nil"), "true");
}

}  // namespace
}  // namespace Match::testing

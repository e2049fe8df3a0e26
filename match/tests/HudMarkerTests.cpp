/*
 * Drives the match HUD's markers in a headless engine: the lines for ball requests, an off-screen
 * ball and stand positions, the team flags, a screen-space follower and a bar that turns to the
 * camera. The tests build their objects by hand or take them from a bound match, send bus records
 * or raise simulation events, then step 1/30 s frames and read which objects are active.
 * Components that need their fields at wake-up are built on an inactive object that is activated
 * last. Some records carry a foreign player id or payload type, to pin down what the listeners
 * ignore.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "framework/lua/LuaManager.h"
#include "match/hud/HudServices.h"
#include "match/hud/UICanvasGiveMeFootBallLineManager.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "match/hud/UICanvasRoleToFootBallLineManager.h"
#include "match/hud/UICanvasStandPositionLineManager.h"
#include "match/hud/UICanvasTeamFlagManager.h"
#include "match/hud/UICanvas_PhysicalPower_Role.h"
#include "match/hud/UITargetFollow.h"
#include "match/testing/MatchViewHarness.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "sim/io/Events.h"

namespace Match {
namespace {

using Corvane::DisPatcherCommonClass;
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;

// The payload travels as std::any, which keeps the exact type passed in, so a record of another
// type under the same id can be told apart by the listener. Several tests below rely on that.
void Send(std::uint16_t id, const std::any& payload) { Corvane::GameDispatcher::Instance().DisPath(id, payload); }

// A line object, hidden until shown, with its end marker.
UICanvasPassBallLine* Line(const char* name) {
  GameObject* object = GameObject::Create(name);
  auto* line = object->AddComponent<UICanvasPassBallLine>();
  line->m_TranPoint = GameObject::Create("Pivot", object->GetTransform())->GetTransform();
  line->selfTargetTrans = GameObject::Create(std::string(name) + "End")->GetTransform();
  // New objects start active, so the line has to be switched off here for a later Shown() to prove
  // that a manager turned it on.
  object->SetActive(false);
  return line;
}

// The give-me-ball manager of the local role with its two lines, listening.
UICanvasGiveMeFootBallLineManager* GiveMeBallLines(UICanvasPassBallLine* first, UICanvasPassBallLine* second) {
  GameObject* object = GameObject::Create("GiveMeBall");
  // Inactive while the component is added, so the manager wakes with both lines already in its
  // list. Its startTime runs parallel to that list, one entry per line.
  object->SetActive(false);
  auto* manager = object->AddComponent<UICanvasGiveMeFootBallLineManager>();
  manager->uICanvasPassBallLineList = {first, second};
  object->SetActive(true);
  return manager;
}

bool Shown(const UICanvasPassBallLine* line) { return line->GetGameObject()->ActiveSelf(); }

// An orthographic match camera at the origin looking along +z, 5 units half-height.
engine::Camera* MatchCamera() {
  GameObject* object = GameObject::Create("MatchCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  object->GetTransform()->SetPosition({0, 0, -10});
  return camera;
}

class HudMarkerTest : public ::testing::Test {
 protected:
  void Seconds(float seconds) {
    // The 1e-4 margin absorbs the rounding of the summed float steps, which could otherwise add a
    // frame: Seconds(1.0f) gives 30 steps and Seconds(2.1f) gives 63.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
  }
  // Declared first, so it is constructed before the script host and the match of the derived
  // fixture and destroyed after them.
  engine::Engine engine;
  Testing::ScriptHost scripts;
};

// A headless match of two red and one blue player seen from red slot 0, every role bound.
class BoundMatchTest : public HudMarkerTest {
 protected:
  BoundMatchTest() {
    // Binding takes some steps. The cap of 200 turns a match that doesn't bind into a failed check
    // in the test instead of an endless loop.
    for (int i = 0; i < 200 && !match.AllBound(); ++i) match.Step();
  }
  // Slots follow the teams: roles[0] is the local red player, roles[1] its red team-mate and
  // roles[2] the blue opponent.
  Testing::ViewMatch match{{.redPlayers = 2, .bluePlayers = 1, .input = {}}};
};

TEST_F(BoundMatchTest, RoleInitBindsEveryFlagCanvasAndFlagsFollowTheirRecordsOnly) {
  ASSERT_TRUE(match.AllBound());
  for (const auto& role : match.Scene().roles) {
    EXPECT_EQ(role->flag->playerId, role->playerId);
    // The three flags of a canvas start hidden, so a flag found active further down was switched
    // on by a record.
    for (int type : {0, 1, 2}) EXPECT_FALSE(role->flag->Of(type)->ActiveSelf());
  }
  const Testing::ViewScene::Role& mate = *match.Scene().roles[1];
  const Testing::ViewScene::Role& other = *match.Scene().roles[2];
  // Both canvases hear both records and pick theirs by player id: the enemy flag comes up on the
  // opponent while the team-mate's enemy flag stays off.
  RoleManager::ShowTeamFlag(true, TeamFlagType::Enemy, other.playerId);
  RoleManager::ShowTeamFlag(true, TeamFlagType::Self, mate.playerId);
  EXPECT_TRUE(other.flag->otherTeamFlagObj->ActiveSelf());
  EXPECT_FALSE(mate.flag->otherTeamFlagObj->ActiveSelf());
  EXPECT_TRUE(mate.flag->selfTeamFlagObj->ActiveSelf());
  // Neither record may touch the team-mate's flag: type 7 names no flag, and the next one is the
  // local flag's record sent under the per-player id.
  Send(DisPatcherCommonClass::m_ShowOrHideCurrentTeamFlag,
       ShowOrHideTeamFlag{.playerId = mate.playerId, .show = true, .type = static_cast<TeamFlagType>(7)});
  Send(DisPatcherCommonClass::m_ShowOrHideCurrentTeamFlag, ShowOrHideLocalTeamFlag{.show = false});
  EXPECT_TRUE(mate.flag->selfTeamFlagObj->ActiveSelf());

  GameObject* localObject = GameObject::Create("LocalFlag");
  // Kept inactive until its three flag objects are assigned, so that the component doesn't wake
  // with empty fields.
  localObject->SetActive(false);
  auto* local = localObject->AddComponent<UICanvasTeamFlagLocalManager>();
  local->selfTeamFlagObj = GameObject::Create("Self", localObject->GetTransform());
  local->myTeamFlagObj = GameObject::Create("MyTeam", localObject->GetTransform());
  local->otherTeamFlagObj = GameObject::Create("Enemy", localObject->GetTransform());
  localObject->SetActive(true);
  // The child objects were created active. Hiding them first makes the check on the team flag
  // below depend on the record.
  local->HideAll();
  RoleManager::ShowLocalTeamFlag(true, LocalTeamFlagType::MyTeam);
  EXPECT_TRUE(local->myTeamFlagObj->ActiveSelf());
  // The per-player record on the local flag's id changes nothing.
  Send(DisPatcherCommonClass::m_ShowOrHideLocalTeamFlag, ShowOrHideTeamFlag{.show = false, .type = TeamFlagType::MyTeam});
  EXPECT_TRUE(local->myTeamFlagObj->ActiveSelf());
  engine::Object::Destroy(localObject);
  // One frame lets the destruction finish, so the last record is sent with the listener gone.
  Seconds(kFrame);
  RoleManager::ShowLocalTeamFlag(true, LocalTeamFlagType::Self);  // heard by nobody now
}

TEST_F(BoundMatchTest, GiveMeBallLinesPointAtTheHolderOrTheAskerAndExpireAfterThreeSeconds) {
  // Stands in for the script panel and counts the calls that show the request text. Calls that
  // hide it leave the count alone.
  ASSERT_EQ(scripts.Run("asked = 0 UIFightPanel = {SetGiveMeBallPowerTextShow = function(s) if s then asked = asked + 1 end end}"), "");
  UICanvasPassBallLine* first = Line("Line1");
  UICanvasPassBallLine* second = Line("Line2");
  UICanvasGiveMeFootBallLineManager* manager = GiveMeBallLines(first, second);
  const Testing::ViewScene& scene = match.Scene();
  const std::int32_t localId = scene.roles[0]->playerId, mateId = scene.roles[1]->playerId;
  // The event names the asker by slot but the holder by player id.
  const auto ask = [&](int slot, std::int32_t holder) {
    Sim::EventGiveMeBall e{};
    e.playerRef = slot;
    e.playerId = holder;
    Testing::RaiseEvent(match.Viewed(), e);
  };

  ask(0, mateId);  // the local player asks its team-mate
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(first->targetTran.Get(), scene.roles[1]->model->GetTransform());
  EXPECT_EQ(scripts.Run("return asked"), "1");
  Seconds(1.0f);
  // The roles are swapped, yet the target is again the team-mate: the line leads to the holder
  // when the local player asks and to the asker when the local player holds the ball.
  ask(1, localId);  // the team-mate asks the local holder
  EXPECT_TRUE(Shown(second));
  EXPECT_EQ(second->targetTran.Get(), scene.roles[1]->model->GetTransform());
  ask(0, mateId);  // both in use: nothing more
  EXPECT_EQ(scripts.Run("return asked"), "2");
  // The first request is now 3.1 s old and the second 2.1 s, so one line goes and the other stays.
  // A further second brings the second to 3.1 s as well.
  Seconds(2.1f);  // the first frame past 3 s after the first request
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(second));
  Seconds(1.0f);
  EXPECT_FALSE(Shown(second));
  // An entry of -1 marks a free line, so both can be handed out again.
  EXPECT_EQ(manager->startTime, (std::vector<float>{-1, -1}));

  ask(2, mateId);  // an opponent asking someone else: no line
  EXPECT_FALSE(Shown(first));
  ask(0, 987654);  // a holder without a model: no line, the request still shown
  EXPECT_FALSE(Shown(first));
  EXPECT_EQ(scripts.Run("return asked"), "3");
}

TEST_F(HudMarkerTest, GiveMeBallBusRecordsShowAFreeLineOrHideBothAndTimeZeroExpires) {
  Testing::ViewScene scene{{.teamFlag = Sim::TeamFlag::RedTeam, .playerId = 11}};
  UICanvasPassBallLine* first = Line("Line1");
  UICanvasPassBallLine* second = Line("Line2");
  UICanvasGiveMeFootBallLineManager* manager = GiveMeBallLines(first, second);
  // The request has to fall on time 0 to prove that a start time of 0 counts as running and isn't
  // mistaken for a free line, which is marked with -1.
  ASSERT_EQ(engine::Time::ElapsedTime(), 0.0f);
  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideGiveMeBallLine{.show = true, .playerId = 11});
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(manager->startTime[0], 0.0f);
  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideGiveMeBallLine{.show = true, .playerId = 11});
  // A hide for player 12 and a record of another type under the same id both leave the two lines
  // up. The matching hide further down takes both away at once.
  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideGiveMeBallLine{.show = false, .playerId = 12});
  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideOpUI{.show = false, .playerId = 11});
  EXPECT_TRUE(Shown(first) && Shown(second));
  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideGiveMeBallLine{.show = false, .playerId = 11});
  EXPECT_FALSE(Shown(first) || Shown(second));

  Send(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine, ShowOrHideGiveMeBallLine{.show = true, .playerId = 11});
  // No frame has run since the first request, so the clock still stood at 0 when the line came
  // back: 2.9 s is inside the 3 s limit and 3.1 s is past it.
  Seconds(2.9f);
  EXPECT_TRUE(Shown(first));  // its timer kept running from time 0
  Seconds(0.2f);
  EXPECT_FALSE(Shown(first));
  EXPECT_EQ(manager->startTime[0], -1.0f);
}

TEST_F(HudMarkerTest, OffScreenBallGetsALineUnlessTheLocalPlayerHoldsIt) {
  Testing::ViewMatch match({.redPlayers = 1, .bluePlayers = 1, .input = {}});
  Testing::HudScene hud;
  hud.camera = MatchCamera();
  const std::int32_t localId = match.Scene().local.playerId;
  engine::Transform* ball = match.Scene().ball->GetTransform();
  GameObject* object = GameObject::Create("RoleToBall");
  auto* manager = object->AddComponent<UICanvasRoleToFootBallLineManager>();
  UICanvasPassBallLine* line = Line("ToBall");
  // The object is already active, so the line is assigned before the first step lets the manager
  // use it.
  manager->uICanvasRoleToFootBallLine = line;
  // Half the screen's width is 5 x 16 / 9 = 8.89 units from the centre.
  struct Case {
    float x;
    bool holding;
    bool shown;
  };
  // The pairs sit on both sides of the 8.89 edge: -8.8 is in view and -8.95 is not. At -20 the
  // line disappears while the local player holds the ball and returns once nobody does, so the
  // order also covers hiding a visible line.
  const Case cases[] = {{0, false, false}, {-8.8f, false, false}, {-8.95f, false, true}, {9.0f, false, true},
                        {-20, true, false}, {-20, false, true}};
  for (const Case& c : cases) {
    ball->SetPosition({c.x, 0, 0});
    Sim::EventFootBallRight right{};
    // Id 0 reports that nobody holds the ball. The event is raised for each case, so a holder from
    // the case before doesn't carry over.
    right.playerId = c.holding ? localId : 0;
    Testing::RaiseEvent(match.Viewed(), right);
    engine.Step(kFrame);
    EXPECT_EQ(Shown(line), c.shown) << c.x;
    if (c.shown) {
      EXPECT_EQ(line->targetTran.Get(), ball);
    }
  }
}

TEST_F(HudMarkerTest, StandPositionMarkersAnswerTheirPositionAndTheSideOfTheHalf) {
  GameObject* object = GameObject::Create("RedForward");
  auto* marker = object->AddComponent<UICanvasStandPositionLineManager>();
  marker->teamFlag = Sim::TeamFlag::RedTeam;
  marker->roleStandPositionEnum = Sim::RoleStandPositionEnum::Forward;
  marker->roleStandPositionEnumLine = Line("StandLine");
  marker->targetTran = GameObject::Create("Spot")->GetTransform();
  using Set = ShowOrHideStandPositionLineSet;
  using Team = Sim::TeamFlag;
  using Position = Sim::RoleStandPositionEnum;
  struct Case {
    Set record;
    bool shown;
  };
  // The second flag tells whether it is the first half. In the first half the red marker answers
  // red records, in the second half blue ones, since the teams swap sides. The cases share one
  // marker, so each starts from the visibility the last one left, and a record that doesn't match
  // hides a visible line.
  const Case cases[] = {
      {{true, true, Team::RedTeam, Position::Forward}, true},
      {{true, true, Team::RedTeam, Position::Back}, false},  // another marker's: an active line hides
      {{true, false, Team::BlueTeam, Position::Forward}, true},
      {{true, false, Team::RedTeam, Position::Forward}, false},
      {{true, false, Team::BlueTeam, Position::Forward}, true},
      {{false, false, Team::BlueTeam, Position::Forward}, false},
  };
  for (const Case& c : cases) {
    Send(DisPatcherCommonClass::m_ShowOrHideStandPositionLine, c.record);
    EXPECT_EQ(Shown(marker->roleStandPositionEnumLine.Get()), c.shown);
  }
  EXPECT_EQ(marker->roleStandPositionEnumLine->targetTran.Get(), marker->targetTran.Get());
  // The last case left the line hidden, so this proves that a bare bool doesn't bring it up.
  Send(DisPatcherCommonClass::m_ShowOrHideStandPositionLine, true);  // not a record
  EXPECT_FALSE(Shown(marker->roleStandPositionEnumLine.Get()));
}

TEST_F(HudMarkerTest, FollowerJumpsOnlyPastItsDeadZoneAndShrinksWithDistance) {
  engine::Camera* camera = MatchCamera();
  GameObject* canvas = ui::CreateUIObject("Hud");
  canvas->AddComponent<ui::Canvas>();
  GameObject* object = ui::CreateUIObject("Follower", canvas->GetTransform());
  object->SetActive(false);
  auto* follow = object->AddComponent<UITargetFollow>();
  engine::Transform* target = GameObject::Create("Target")->GetTransform();
  follow->target = target;
  follow->followCamera = camera;
  // The dead zone is in screen pixels and is measured from lastPos, the position last jumped to.
  follow->maxTargetOffectDis = 10;
  follow->followSpeed = 30;  // all the way in one frame of 1/30 s
  follow->localScale = {2, 2};
  follow->minChangeScaleCameraToTargetDis = 5;
  object->SetActive(true);
  engine.Step(kFrame);
  const engine::Vector2 start = follow->lastPos;
  EXPECT_EQ(start, (engine::Vector2{0, 0}));

  constexpr float kPixel = 1.0f / 108.0f;  // world units per screen pixel: 10 units over 1080
  // At 5 pixels the target is inside the dead zone of 10: uiPos tracks it, but lastPos and with it
  // the marker stay put.
  target->SetPosition({5 * kPixel, 0, 0});
  engine.Step(kFrame);
  EXPECT_EQ(follow->lastPos, start);
  EXPECT_NEAR(follow->uiPos.x, 5, 1e-2f);
  // 20 pixels from lastPos is past the dead zone, and speed 30 over 1/30 s covers the whole way,
  // so the marker lands on the target in one step.
  target->SetPosition({20 * kPixel, 0, 0});
  engine.Step(kFrame);
  EXPECT_NEAR(follow->lastPos.x, 20, 1e-2f);
  EXPECT_NEAR(follow->rectTransform->AnchoredPosition().x, 20, 1e-2f);
  // The camera stands 10 units away. The sideways shift of about 0.19 units lengthens that by less
  // than 0.002, which the tolerance covers.
  EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.0f, 1e-3f);  // 2 x 5 / 10

  GameObject* bar = GameObject::Create("StaminaBar");
  bar->AddComponent<UICanvas_PhysicalPower_Role>();
  // Tagged before the bar's first frame, so that the bar can find it as the main camera. The bar
  // stands at z = 10 and the camera at z = -10, hence a forward of -1.
  camera->GetGameObject()->SetTag("MainCamera");
  bar->GetTransform()->SetPosition({0, 0, 10});
  engine.Step(kFrame);
  EXPECT_NEAR(bar->GetTransform()->Forward().z, -1.0f, 1e-4f);  // facing the camera
}

}  // namespace
}  // namespace Match

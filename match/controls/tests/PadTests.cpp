// The pads and buttons of the fight panel under real pointer events: directions, power, taps,
// cancel, the automatic shot, the aiming events, and the shot area's team-mate tracking.
#include <gtest/gtest.h>


#include "match/controls/HighBallJoystickCtrl.h"
#include "match/controls/MoveJoystickCtrl.h"
#include "match/controls/RoleCheckManager.h"
#include "match/controls/tests/ControlsFixture.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "sim/io/Events.h"

namespace Match {
namespace {

using engine::Vector2;
using engine::testing_support::LogCapture;
using testing::ControlsFixture;
using testing::kLocalPlayerId;

// The helpers share one coordinate system with the layout's pad centres, so a finger at
// FromShoot(dx, dy) should make the shoot pad report the vector (dx, dy), and Knob reads how far
// the knob sits from its rest position.
class Pads : public ControlsFixture {
 protected:
  ShootJoystickCtrl& Shoot() { return *panel->ShootJoy.Get(); }
  Vector2 ShootCentre() const { return layout.shootPad; }
  Vector2 FromShoot(float dx, float dy) const { return {layout.shootPad.x + dx, layout.shootPad.y + dy}; }
  static Vector2 Knob(const JoystickPad& pad) { return pad.m_JoyBar->AnchoredPosition(); }
  // A pad of type P beside the panel, `size` square with its bottom-left corner at `corner`; inactive
  // until `fill` has set its fields.
  template <class P, class F>
  P* ExtraPad(const char* name, Vector2 corner, float size, F&& fill) {
    engine::GameObject* go = ui::CreateUIObject(name, engine::GameObject::Find("FightPanelCanvas")->GetTransform());
    auto* rect = dynamic_cast<ui::RectTransform*>(go->GetTransform());
    // Anchors and pivot all sit at the bottom-left, so the pad's centre is the corner plus half
    // the size: corner (700, 100) with size 200 is pressed at (800, 200).
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(corner);
    go->AddComponent<ui::Image>();
    // The pad's start-up has to see the fields that fill writes. The lob test, for one, expects
    // its area object to be hidden already when this helper returns.
    go->SetActive(false);
    P* pad = go->AddComponent<P>();
    fill(*pad, *rect);
    go->SetActive(true);
    // One frame lets the newly active pad start up before the first pointer event reaches it.
    Frame();
    return pad;
  }
  static ui::RectTransform* Child(const char* name, ui::RectTransform& parent, float size = 100) {
    auto* rect = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject(name, &parent)->GetTransform());
    rect->SetSizeDelta({size, size});
    return rect;
  }
};

TEST_F(Pads, MovePadGivesTheDragVectorLimitedByItsTravel) {
  JoystickCtrl& move = *panel->MoveJoy.Get();
  // A 60 by 80 offset is exactly 100 long, under the 150 limit, so the vector must come through
  // unscaled.
  DragTo(layout.movePad, {layout.movePad.x + 60, layout.movePad.y + 80});
  EXPECT_NEAR(move.m_dir.x, 60.0f, 1e-3f);
  EXPECT_NEAR(move.m_dir.y, 80.0f, 1e-3f);
  EXPECT_NEAR(move.distance, 100.0f, 1e-3f);
  EXPECT_NEAR(Knob(move).x, 60.0f, 1e-3f);
  // Past the knob's travel (150) the vector keeps its direction at 150; the limit is half the width.
  Move({layout.movePad.x + 600, layout.movePad.y + 800});
  EXPECT_NEAR(move.m_dir.Magnitude(), 150.0f, 1e-3f);
  // The offset (600, 800) is 1000 long, so limiting it to 150 scales it by 0.15 and x becomes 90.
  EXPECT_NEAR(move.m_dir.x, 90.0f, 1e-3f);
  // Released far outside the pad: the drag still ends on it, at the release point's direction.
  Release({1900, 1000});
  // A release zeroes the live vector m_dir. The final aim survives in m_ShootDir, announced by
  // isTrigger, so that pair is what a reader must use after the finger lifts.
  EXPECT_EQ(move.m_dir.SqrMagnitude(), 0.0f);
  // (1600, 700) is the release point minus the move pad's centre, which puts that centre at (300,
  // 300); moving the pad in the layout means changing these numbers too.
  const engine::Vector3 toRelease = engine::Vector3{1600, 700, 0}.Normalized() * 150.0f;
  EXPECT_NEAR(move.m_ShootDir.x, toRelease.x, 1e-3f);
  EXPECT_NEAR(move.m_ShootDir.y, toRelease.y, 1e-3f);
  EXPECT_TRUE(move.isTrigger);
  EXPECT_EQ(Knob(move).x, 0.0f);
  EXPECT_FALSE(move.IsCanDrag);
}

TEST_F(Pads, ShootPadPowerGrowsWithTheDragUpTo300Pixels) {
  struct Case {
    float drag;
    float power;
    float knob;
  };
  // minShootBallScale 0.2; the knob travels 320.
  for (const Case c : {Case{150, 0.6f, 150}, Case{300, 1.0f, 300}, Case{400, 1.0f, 320}}) {
    DragTo(ShootCentre(), FromShoot(c.drag, 0));
    // Power runs in a straight line from 0.2 at no drag to 1 at 300 px: a 150 px drag gives 0.2 +
    // 0.8 * 150 / 300 = 0.6.
    EXPECT_NEAR(Shoot().shootBallScale(), c.power, 1e-4f) << c.drag;
    EXPECT_NEAR(Knob(Shoot()).x, c.knob, 1e-3f) << c.drag;
    // Two limits are at work: distance, which feeds the power, stops at 300, while the knob and
    // m_ShootDir go on to 320, as the 400 px case shows.
    EXPECT_LE(Shoot().distance, 300.0f);
    Release(FromShoot(c.drag, 0));
    EXPECT_TRUE(Shoot().isTrigger) << c.drag;
    EXPECT_NEAR(Shoot().m_ShootDir.x, c.knob, 1e-3f);
    // Cleared by hand so that the next round's isTrigger can only come from its own release.
    Shoot().isTrigger = false;
    // Reading the recorded events also empties the record, so a bare call like this one discards
    // what came before the next check.
    Events();
  }
}

TEST_F(Pads, ShootPadDragSendsAimingEventsAndFadesTheOtherButtons) {
  Press(ShootCentre());
  Move(FromShoot(0, 20));  // begins the drag
  // The 25% is the power for a 20 px drag, 0.2 + 0.8 * 20 / 300 = 0.253, and the event before it
  // carries the drag vector itself.
  EXPECT_EQ(Events(), (std::vector<std::string>{"10107 0", "10110 1", "10103 0,20", "10104 25%", "10107 1"}));
  EXPECT_TRUE(panel->ShootJoy->cancel->GetGameObject()->ActiveSelf());
  // Holding the ball, the line is in pass colour when a team-mate is in the shot area.
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 1; e.playerId = kLocalPlayerId; });
  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataTeamRoleCheck, true);
  // The payload's type matters: this one carries an int where the line above carries a bool.
  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataTeamRoleCheck, 1);  // ignored
  Events();
  EXPECT_TRUE(Shoot().hasTeamRoleInCheckBox);
  // (The ball reached the player during the drag: the next frame shoots at once.)
  Frame();
  EXPECT_TRUE(Shoot().isTrigger);
  EXPECT_TRUE(Shoot().inAutoShootBallState);
  // The finger is still down here, so the direction sent is that of its last move, (0, 20).
  EXPECT_EQ(Events(), (std::vector<std::string>{"10103 0,20", "10108 0", "10107 0", "10102 -", "10110 0"}));
  // The finger's real release does nothing more.
  Release(FromShoot(0, 40));
  EXPECT_TRUE(Events().empty());
  // The release came at (0, 40); a y of still 20 shows that it did not overwrite the direction
  // already shot.
  EXPECT_NEAR(Shoot().m_ShootDir.y, 20.0f, 1e-3f);
}

TEST_F(Pads, ShootPadPassColourFollowsTheShotAreaWhileHoldingTheBall) {
  // The order of ball and drag decides the outcome: here the ball arrives before the press and the
  // shot waits for the release, whereas a ball arriving in mid-drag fires on the next frame.
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 1; e.playerId = kLocalPlayerId; });  // arms, but no drag yet
  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataTeamRoleCheck, true);
  DragTo(ShootCentre(), FromShoot(100, 0), 2);
  Frame();
  // Beginning the drag disarmed the automatic shot: no trigger until the release.
  EXPECT_FALSE(Shoot().isTrigger);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(events.back(), "10108 1");
  Release(FromShoot(100, 0));
  EXPECT_TRUE(Shoot().isTrigger);
  // The release itself gives up the ball on the pad's side; no further ball event is delivered to
  // clear hasBall.
  EXPECT_FALSE(Shoot().hasBall);
}

TEST_F(Pads, ShootPadReleaseOverTheCancelImageSendsNoShot) {
  // The cancel image is placed relative to the shoot pad's centre. The direction expected below,
  // (-170, 180), is its offset (-200, 180) plus the 30 px added to x.
  const Vector2 cancelAt = FromShoot(layout.cancelOffset.x, layout.cancelOffset.y);
  DragTo(ShootCentre(), {cancelAt.x + 30, cancelAt.y});  // 30 px from its centre: within 60
  EXPECT_TRUE(Shoot().cancel->GetGameObject()->ActiveSelf());
  // Emptied here so that front() below is the first event of the release and not one from the
  // drag.
  Events();
  Release({cancelAt.x + 30, cancelAt.y});
  EXPECT_FALSE(Shoot().isTrigger);
  EXPECT_FALSE(Shoot().cancel->GetGameObject()->ActiveSelf());
  // The direction still goes out.
  EXPECT_EQ(Events().front(), "10103 -170,180");
  // Just outside it the shot goes.
  DragTo(ShootCentre(), {cancelAt.x + 70, cancelAt.y});
  Release({cancelAt.x + 70, cancelAt.y});
  EXPECT_TRUE(Shoot().isTrigger);
}

TEST_F(Pads, ShootPadTapsRaiseKickFlagsByHowLongThePressLasts) {
  struct Case {
    int frames;  // of 10 ms held
    bool kickDown;
    bool kickTouchWhileHeld;
  };
  // The holds last 30, 70 and 200 ms: short of the 0.05 s at which kickDown rises, past it, and
  // long enough for kickTouch as well.
  for (const Case c : {Case{3, false, false}, Case{7, true, false}, Case{20, true, true}}) {
    Press(ShootCentre());
    // The press counts as the first of the held frames, hence one fewer here.
    Frame(c.frames - 1);
    EXPECT_EQ(Shoot().kickDown, c.kickDown) << c.frames;
    EXPECT_EQ(Shoot().kickTouch, c.kickTouchWhileHeld) << c.frames;
    Release(ShootCentre());
    EXPECT_FALSE(Shoot().kickTouch) << c.frames;
    EXPECT_FALSE(Shoot().kickDown) << c.frames;  // a release also drops an unread kickDown
    EXPECT_FALSE(Shoot().kickUp);
    EXPECT_FALSE(Shoot().isTrigger) << "a tap is no shot";
  }
  // A drag that starts 0.08 s into a press clears the kickDown raised at 0.05 s.
  Press(ShootCentre());
  // With the frame of the press this makes 8 frames, the 0.08 s named above.
  Frame(7);
  EXPECT_TRUE(Shoot().kickDown);
  Move(FromShoot(50, 0));
  EXPECT_FALSE(Shoot().kickDown);
  Frame(10);
  EXPECT_FALSE(Shoot().kickTouch) << "the drag stopped the tap timer";
  Release(FromShoot(50, 0));
}

TEST_F(Pads, DisablingTheShootPadDropsItsStateAndClosesTheLines) {
  DragTo(ShootCentre(), FromShoot(80, 0));
  Events();
  // The finger is still down in mid-drag, so this covers a pad that is switched off without ever
  // getting its release. Unlike a release, it sends no direction event and raises no trigger.
  panel->ShootJoy->GetGameObject()->SetActive(false);
  EXPECT_EQ(Events(), (std::vector<std::string>{"10107 0", "10102 -", "10110 0"}));
  EXPECT_EQ(Shoot().m_dir.SqrMagnitude(), 0.0f);
  EXPECT_FALSE(Shoot().isTrigger);
  EXPECT_EQ(Shoot().distance, 0.0f);
  // Disabled, it hears no ball events.
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 1; e.playerId = kLocalPlayerId; });
  EXPECT_FALSE(Shoot().hasBall);
}

TEST_F(Pads, AFreeBallIsNobodysEvenWithoutALocalPlayerId) {
  // An id of 0 stands both for a missing local player and for a ball that nobody holds. Comparing
  // ids alone would find 0 equal to 0 and hand the free ball to this client.
  data->playerId = 0;
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 0; e.playerId = 0; });
  EXPECT_FALSE(Shoot().hasBall);
  EXPECT_FALSE(Shoot().autoShootBall);
}

TEST_F(Pads, LobPadTapsTripAndAimsWithTheShootPadsMinimumPower) {
  engine::GameObject* area = nullptr;
  auto* lob = ExtraPad<HighBallJoystickCtrl>("HighBallJoystickCtrl", {700, 100}, 200,
                                             [&](HighBallJoystickCtrl& pad, ui::RectTransform& rect) {
                                               pad.m_JoyBar = Child("Knob", rect);
                                               // Deliberately different from half the pad's width:
                                               // if 150 were the limit, the 50 px drag below would
                                               // give a power of about 0.47 instead of 0.6.
                                               pad.m_maxDis = 150;
                                               area = Child("OpArea", rect)->GetGameObject();
                                               pad.showOpAreaObjs = {area};
                                             });
  EXPECT_EQ(HighBallJoystickCtrl::Instance(), lob);
  // The area object was created active, so the pad itself hid it on starting; it shows only while
  // a drag lasts.
  EXPECT_FALSE(area->ActiveSelf());
  const Vector2 centre{800, 200};

  Press(centre);
  Release(centre);
  // A press and release with no move between them is a tap, which sets the trip flag and leaves
  // the shot trigger alone.
  EXPECT_TRUE(lob->isTripBall());
  EXPECT_FALSE(lob->isTrigger);

  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataInterceptionCheck, true);
  EXPECT_TRUE(lob->isInterception());
  DragTo(centre, {850, 200});
  // Beginning a drag clears both the tap's flag and the interception flag that the dispatcher set,
  // so an aimed lob does not carry either along.
  EXPECT_FALSE(lob->isTripBall());
  EXPECT_FALSE(lob->isInterception());
  EXPECT_TRUE(area->ActiveSelf());
  // Limit half its width (100): 50 px is half way from the shoot pad's 0.2 to 1.
  EXPECT_NEAR(lob->shootBallScale(), 0.6f, 1e-4f);
  Events();
  Release({850, 200});
  EXPECT_TRUE(lob->isTrigger);
  EXPECT_FALSE(area->ActiveSelf());
  EXPECT_EQ(Events(), (std::vector<std::string>{"10103 50,0", "10108 0", "10107 0"}));
}

TEST_F(Pads, RingedMovePadRunsPastTheWalkRing) {
  auto* pad = ExtraPad<MoveJoystickCtrl>("MoveJoystickCtrl", {600, 500}, 300,
                                         [](MoveJoystickCtrl& p, ui::RectTransform& rect) {
                                           p.walkOpArea = Child("Walk", rect, 120);
                                           p.maxOpArea = Child("Max", rect, 240);
                                           // Neither this 200 nor half the pad's width (150)
                                           // limits the drag once the rings are set.
                                           p.m_maxDis = 200;
                                         });
  // The run threshold is half the walk ring's width, 120 / 2 = 60. From the pad's centre at (750,
  // 650), the first drag of 50 px therefore walks and the second, of 150 px, runs.
  EXPECT_EQ(pad->runOpMinDis(), 60.0f);
  DragTo({750, 650}, {800, 650});
  EXPECT_FALSE(pad->run());
  Move({900, 650});
  EXPECT_TRUE(pad->run());
  EXPECT_EQ(pad->distance, 120.0f);  // the limit: half the outer ring
  Release({900, 650});
  EXPECT_FALSE(pad->run());
}

TEST_F(Pads, LongButtonHoldsUntilTheFingerLiftsOrSlidesOff) {
  LongButton& run = *panel->RunBtn.Get();
  int actions = 0;
  run.AddListener([&] { ++actions; });
  Press(layout.runButton);
  EXPECT_TRUE(run.IsPressed);
  // The listener runs on the press, before any release, and the count of 2 at the end shows that
  // sliding off and lifting add no calls.
  EXPECT_EQ(actions, 1);
  Move({layout.runButton.x + 30, layout.runButton.y});
  EXPECT_TRUE(run.IsPressed);
  Move({layout.runButton.x + 300, layout.runButton.y});  // off the button
  // Sliding off ends the hold at once, although the finger is still down; the later release
  // outside the button has nothing left to do.
  EXPECT_FALSE(run.IsPressed);
  Release({layout.runButton.x + 300, layout.runButton.y});
  Press(layout.runButton);
  Release(layout.runButton);
  EXPECT_FALSE(run.IsPressed);
  EXPECT_EQ(actions, 2);
}

TEST_F(Pads, APadWithoutItsSceneObjectIsLoggedAndNothing) {
  LogCapture logs;
  EXPECT_EQ(HighBallJoystickCtrl::Instance(), nullptr);
  // The logged text has a space after the name, inside the quotes, and the search matches only
  // with it.
  EXPECT_NE(logs.Text().find("未找到当前名为 'HighBallJoystickCtrl '的对象"), std::string::npos);
  EXPECT_EQ(ShootJoystickCtrl::Instance(), panel->ShootJoy.Get());
}

// The shot area on a pitch of real colliders: who is inside, who is nearest, which way it faces.
class ShotArea : public ControlsFixture {
 protected:
  ShotArea() {
    engine::GameObject* go = engine::GameObject::Create("RoleCheck");
    auto* body = go->AddComponent<engine::Rigidbody>();
    // The roles made below have colliders but no body, so the area carries the only Rigidbody of
    // each pair; being kinematic, it is not pushed around by the simulation.
    body->SetKinematic(true);
    auto* volume = go->AddComponent<engine::SphereCollider>();
    volume->SetRadius(10.0f);
    volume->SetTrigger(true);
    check = go->AddComponent<RoleCheckManager>();
  }
  RoleManager* Role(const char* name, std::int32_t id, Sim::TeamFlag team, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* role = go->AddComponent<RoleManager>();
    // The id and team are written after the component is added but before the next Physics() call,
    // so they are in place when the area first meets this collider.
    role->playerId = id;
    role->teamFlag = team;
    return role;
  }
  // A few frames let new or destroyed colliders enter or leave the area and let the check publish
  // the result.
  void Physics() { Frame(3); }

  RoleCheckManager* check = nullptr;
};

TEST_F(ShotArea, PublishesWhetherATeamMateIsInsideAndTheNearest) {
  using Sim::TeamFlag;
  // The local player stands nearest, at distance 1, yet Mate5 at distance 5 is the one reported: a
  // player is not their own team-mate.
  Role("Self", kLocalPlayerId, TeamFlag::RedTeam, {0, 0, 1});
  Role("Mate5", 1002, TeamFlag::RedTeam, {5, 0, 0});
  Physics();
  EXPECT_EQ(Events(), (std::vector<std::string>{"10008 1", "10102 Mate5"}));
  Role("Mate3", 1003, TeamFlag::RedTeam, {0, 0, 3});
  Role("Mate4", 1004, TeamFlag::RedTeam, {0, 0, -4});
  Role("Enemy", 2001, TeamFlag::BlueTeam, {1, 0, 0});
  Physics();
  EXPECT_EQ(Events().back(), "10102 Mate3");
  // The three are Mate5, Mate3 and Mate4, at distances 5, 3 and 4. Self is left out, and the enemy
  // goes to the other list, so being closest at distance 1 does not make it the nearest mate.
  EXPECT_EQ(check->teamRoleManagerList.size(), 3u);
  EXPECT_EQ(check->enemyRoleManagerList.size(), 1u);
  // Equal distances: the one that entered first.
  Role("Mate3b", 1005, TeamFlag::RedTeam, {3, 0, 0});
  Physics();
  EXPECT_EQ(Events().back(), "10102 Mate3");
  // Self and Enemy stay inside, so the final 0 also shows that neither of them counts as a
  // team-mate.
  for (const char* name : {"Mate3", "Mate3b", "Mate4", "Mate5"}) engine::Object::Destroy(engine::GameObject::Find(name));
  Physics();
  const std::vector<std::string> last = Events();
  // Guards the index below, which would wrap around if fewer than two events had been recorded.
  ASSERT_GE(last.size(), 2u);
  EXPECT_EQ(last[last.size() - 2], "10008 0");
  EXPECT_EQ(last.back(), "10102 -");
}

TEST_F(ShotArea, FacesTheAimByTeamAndHalf) {
  struct Case {
    Sim::TeamFlag team;
    float sign;
  };
  for (const Case c : {Case{Sim::TeamFlag::RedTeam, 1.0f}, Case{Sim::TeamFlag::BlueTeam, -1.0f}}) {
    data->teamFlag = c.team;
    // The same aim to the right must turn the area towards +x for red and -x for blue.
    Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataShootDir,
                                                engine::Vector3{100, 0, 0});
    const engine::Vector3 forward = check->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, c.sign, 1e-4f) << static_cast<int>(c.team);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  }
  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_SendDataShootDir, 3.0f);  // ignored
}

}  // namespace
}  // namespace Match

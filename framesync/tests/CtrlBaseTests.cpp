/*
 * Checks the hero controllers on their own, mostly without a running machine: what the first frame
 * finds on the hero object, when the physics step runs the machine, how pass force and pose bytes
 * are computed, and what Lua can reach. Tests build a hero, let one engine step do the set-up,
 * then read the controller's public fields or the captured log. Children and components the set-up
 * should find have to exist before that step, which is why some tests assemble the hero by hand
 * instead of calling Make. The hub and the script state are shared by the heroes of one test.
 */
#include "framesync/roles/CtrlBase.h"

#include <gtest/gtest.h>

#include <array>

#include "framesync/roles/FootCollider.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "framework/sound/AudioController.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

namespace FrameSync {
namespace {

class CtrlBaseTest : public testing_support::FrameSyncFixture {
 protected:
  // Returns a hero that has been through its set-up but has no machine; tests that need one assign
  // m_fsm themselves. The hero must be activated before the step, since Hero returns it inactive.
  template <class Ctrl>
  Ctrl* Make(const char* name) {
    engine::GameObject* hero = Hero(name);
    auto* ctrl = hero->AddComponent<Ctrl>();
    hero->SetActive(true);
    engine.Step(0.02f);  // first frame
    return ctrl;
  }
  // Counts the reconnection checks; `answer` is what the check returns.
  static void ReconnectionScript(const char* answer) {
    // `answer` is pasted in as Lua source, so "false" is a boolean and "'no'" a string. The whole
    // DataManager table is replaced, which also puts `asked` back to 0.
    ASSERT_EQ(
        Run(std::string(
                "DataManager = { asked = 0 }\n"
                "function DataManager.IsReconnection() DataManager.asked = DataManager.asked + 1; return ") +
            answer + " end"),
        "");
  }
  // Its constructor installs it as the battle hub, so it is in place before a test body makes its
  // first hero.
  testing_support::TestMatchHub hub;
};

// Counts its steps.
class CountingState : public SyncRoleStateAbstract {
 public:
  using SyncRoleStateAbstract::SyncRoleStateAbstract;
  // Replaces the state's own step, so `steps` tells how often the machine was run.
  void OnStay() override { ++steps; }
  int steps = 0;
};

TEST_F(CtrlBaseTest, FirstFrameFindsTheSkeletonAndDisablesTheBoxes) {
  auto* lead = Make<LeadCtrl>("Lead");
  EXPECT_EQ(lead->m_BallTarget->GetGameObject()->GetName(), "BallTarget");
  EXPECT_EQ(lead->footleft->GetGameObject()->GetName(), "Bip001 L Toe0");
  EXPECT_EQ(lead->footright->GetGameObject()->GetName(), "Bip001 R Toe0");
  const std::array<const char*, 4> boxes{"L FootBox", "R FootBox", "L CalfBox", "R CalfBox"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // An assertion rather than an expectation, as the lines below dereference the box.
    ASSERT_NE(lead->m_Boxs[i].Get(), nullptr) << i;
    EXPECT_EQ(lead->m_Boxs[i]->GetGameObject()->GetName(), boxes[i]);
    EXPECT_FALSE(lead->m_Boxs[i]->IsEnabled());
    // The collider on a foot or calf box leads back to the hero's root object, which is how a hit
    // on a limb can be traced to its hero.
    EXPECT_EQ(lead->m_Boxs[i]->GetGameObject()->GetComponent<FootCollider>()->role.Get(),
              lead->GetGameObject());
  }
  EXPECT_EQ(lead->m_BigLeg_Boxs[1]->GetGameObject()->GetName(), "R ThighBox");
  EXPECT_FALSE(lead->m_CurCircle->ActiveSelf());
  ASSERT_NE(lead->m_shootBallCheckAreaBoxCollider.Get(), nullptr);
  const engine::Vector3 area = lead->m_shootBallCheckAreaBoxCollider->GetSize();
  EXPECT_EQ(area.x, lead->checkArea);
  EXPECT_EQ(area.z, 3.0f);  // as deep as it is high
  EXPECT_EQ(lead->m_ShootBallCheckAreaCollider.Get(), nullptr) << "a template without the trigger list";
  lead->SetBodyBoxCollider(true);
  for (const auto& box : lead->m_Body_Boxs) EXPECT_TRUE(box->IsEnabled());

  // A remote hero gets no "CheckAreaParent" child, but its boxes are linked to it in the same way
  // as the local hero's.
  auto* remote = Make<SyncCtrl>("Remote");
  EXPECT_EQ(remote->GetGameObject()->GetTransform()->Find("CheckAreaParent"), nullptr);
  EXPECT_EQ(remote->m_Boxs[3]->GetGameObject()->GetComponent<FootCollider>()->role.Get(),
            remote->GetGameObject());
}

TEST_F(CtrlBaseTest, AMissingChildEndsTheSetUpWithAnError) {
  engine::GameObject* hero = Hero("Broken");
  engine::Object::Destroy(hero->GetTransform()->Find("Bip001")->GetGameObject());
  // Steps once between the destruction and the new controller, so the controller's first frame
  // comes after the skeleton root was destroyed.
  engine.Step(0.02f);
  hero->AddComponent<LeadCtrl>();
  hero->SetActive(true);
  engine.Step(0.02f);
  EXPECT_TRUE(Logged("未找到对象：Bip001"));
  // The boxes were never filled in: the set-up stopped at the missing child and did not go on with
  // empty references.
  EXPECT_EQ(hero->GetComponent<LeadCtrl>()->m_Boxs[0].Get(), nullptr);
}

TEST_F(CtrlBaseTest, ThePhysicsStepRunsTheMachineUnlessTheScriptsReconnect) {
  auto* lead = Make<LeadCtrl>("Lead");
  ReconnectionScript("false");
  engine.Step(0.02f);
  EXPECT_EQ(Run("return DataManager.asked"), "0");  // no machine: no script call

  lead->m_fsm = SyncRoleFSMMgrFactory::Init(lead, 1);
  auto owned = std::make_unique<CountingState>(lead->m_fsm.get());
  CountingState* state = owned.get();
  // The counting state takes the place of the registered Idle before the machine enters it. The
  // dictionary owns it from here on, and `state` is a plain pointer that is valid as long as the
  // machine keeps the entry.
  lead->m_fsm->m_RoleStateDic[RoleState::Idle] = std::move(owned);
  lead->m_fsm->ChangeState(RoleState::Idle);
  engine.Step(0.02f);
  EXPECT_EQ(state->steps, 1);
  ReconnectionScript("true");
  engine.Step(0.02f);
  EXPECT_EQ(state->steps, 1);
  // One and not two, because loading the second script restarted the count; the step asked once
  // and then skipped the machine.
  EXPECT_EQ(Run("return DataManager.asked"), "1");
  // An answer that is not a boolean is logged and also holds the machine back, so `steps` stays at
  // 1.
  ReconnectionScript("'no'");
  engine.Step(0.02f);
  EXPECT_EQ(state->steps, 1);
  EXPECT_TRUE(Logged("DataManager.IsReconnection did not return a bool"));
}

TEST_F(CtrlBaseTest, ForwardForcePicksTheFactorOnlyForExactLevels) {
  auto* lead = Make<LeadCtrl>("Lead");
  lead->m_SelectRoleId = 2;
  // The hub answers "ShootPower" only for the id of its local hero; without this line the
  // attribute, and with it the force, would be 0.
  hub.local = lead;
  struct Case {
    const char* level;
    float force;
  };
  for (const Case c : {Case{"0.25", 120}, Case{"0.5", 240}, Case{"0.75", 360}, Case{"0.3", 480},
                       Case{"1", 480}, Case{"'fast'", 0}}) {
    ASSERT_EQ(Run(std::string("PVPRoleManager = {}; function PVPRoleManager.GetShootBallPower() return ") +
                  c.level + " end"),
              "");
    EXPECT_EQ(lead->GetForwardForceFromDis(), c.force) << c.level;
  }
}

// The raws have 16 fraction bits: 1 is 65536, or 0x10000, so its third byte is 01; -2 is -131072,
// whose two low bytes are 00 and whose third is FE, with FF above it. The order is position x, y,
// z and then rotation x, y, z, 8 bytes each, so position z starts at byte 16.
TEST_F(CtrlBaseTest, ThePoseRecordIsSixLittleEndianRawsAndSyncPosReadsThemBack) {
  const Fixed3 pos(FixedNumber(1), FixedNumber(0), FixedNumber(-2));
  const Fixed3 rot(FixedNumber(0), FixedNumber(90), FixedNumber(0));
  const LeadCtrl::PoseRecord record = LeadCtrl::PosAndEulerToBytes(pos, rot);
  const std::array<std::uint8_t, 8> one{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
  const std::array<std::uint8_t, 8> minusTwo{0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(one.begin(), one.end(), record.begin()));
  EXPECT_TRUE(std::equal(minusTwo.begin(), minusTwo.end(), record.begin() + 16));

  auto* remote = Make<SyncCtrl>("Remote");
  // Rebuilds value i from its highest byte down, so that the first byte of the record ends up
  // lowest whatever the byte order of the machine running the test.
  const auto raw = [&record](std::size_t i) {
    std::uint64_t v = 0;
    for (int b = 7; b >= 0; --b) v = (v << 8) | record[i * 8 + static_cast<std::size_t>(b)];
    return static_cast<std::int64_t>(v);
  };
  remote->SyncPos(raw(0), raw(1), raw(2), raw(3), raw(4), raw(5));
  EXPECT_EQ(remote->curPos, (engine::Vector3{1, 0, -2}));
  EXPECT_EQ(remote->curRot, (engine::Vector3{0, 90, 0}));
  // The direction points from where the hero stands, the origin, to the new position (1, 0, -2),
  // and is scaled to length 1 by dividing by the square root of 1 + 4.
  EXPECT_FLOAT_EQ(remote->m_MoveDir.x, 1.0f / std::sqrt(5.0f));
  EXPECT_FLOAT_EQ(remote->m_MoveDir.z, -2.0f / std::sqrt(5.0f));
  // Same x and z as the target but 7 high: a difference in height alone must not produce a
  // direction.
  remote->GetGameObject()->GetTransform()->SetPosition({1, 7, -2});
  remote->SyncPos(raw(0), raw(1), raw(2), raw(3), raw(4), raw(5));
  EXPECT_EQ(remote->m_MoveDir, (engine::Vector3{}));  // standing on it (height aside)
}

// The sound request can be seen only through its name in the log. The calls without a machine and
// in Idle both come before the first check, so that one check covers both.
TEST_F(CtrlBaseTest, TheTackleSoundPlaysOnlyWhileTackling) {
  engine::GameObject::Create("Audio")->AddComponent<Corvane::AudioController>();
  auto* lead = Make<LeadCtrl>("Lead");
  lead->ChanQiuEffectStart(0);  // no machine
  lead->m_fsm = SyncRoleFSMMgrFactory::Init(lead, 1);
  lead->m_fsm->ChangeState(RoleState::Idle);
  lead->ChanQiuEffectStart(0);
  EXPECT_FALSE(Logged("ChanRenDongZuo"));
  lead->m_fsm->ChangeState(RoleState::ChanQiu);
  lead->ChanQiuEffectStart(0);
  EXPECT_TRUE(Logged("ChanRenDongZuo"));  // asked of the audio controller, which has no such item here
}

// Keeps what it was asked to show.
class Marker final : public AimArrow {
 public:
  void SetUIShow(bool isShow) override { shown = isShow; }
  void SetHeight(float) override {}
  void SetRotate(engine::Vector3) override {}
  void SetRotateNoLerp(engine::Vector3) override {}
  // Starts as true so that a later false proves the controller hid it.
  bool shown = true;
};
class Line final : public AimLine {
 public:
  void ChangeState(bool Enable, engine::Transform*) override { on = Enable; }
  bool on = true;
};

// Adds a named child with one component. The controller finds it by that name, so this has to run
// before the hero's first frame.
template <class T>
T* On(engine::GameObject* hero, const char* child) {
  return engine::GameObject::Create(child, hero->GetTransform())->AddComponent<T>();
}

// Assembled by hand because the markers, effects and clip manager must be on the hero before its
// set-up looks for them.
TEST_F(CtrlBaseTest, FirstFrameFindsTheHudTheEffectsAndTheClipOverrides) {
  engine::GameObject* body = Hero("Lead");
  body->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(Controller({{"Idle", 1.0f}}));
  auto* clips = body->AddComponent<Presentation::DyncmalAnimationClipAssetManager>();
  auto* shot = On<Marker>(body, "UICanvas_Arrows_Role");
  auto* toBall = On<Line>(body, "UICanvas_RoleToFootBall_Line");
  auto* cover = On<Presentation::Cover>(body, "Cover");
  auto* skill = On<Presentation::ShiXueTieWeiEffect>(body, "TeXiao_ShiXueTieWei");
  engine::GameObject* lines = engine::GameObject::Create("GiveMeFootBallLine", body->GetTransform());
  On<Line>(lines, "A");
  On<Line>(lines, "B")->GetGameObject()->SetActive(false);
  auto* lead = body->AddComponent<LeadCtrl>();
  body->SetActive(true);
  engine.Step(0.02f);

  EXPECT_EQ(lead->m_ArrowFill.Get(), shot);
  EXPECT_EQ(lead->m_RoleToFootBallLine.Get(), toBall);
  EXPECT_FALSE(toBall->on);  // hidden at the first frame
  EXPECT_EQ(lead->m_GiveMeFootBallLine.size(), 2u);  // inactive ones too
  // No child was made for this one; a missing marker leaves the field empty and the set-up still
  // goes on.
  EXPECT_EQ(lead->m_TackleArrow.Get(), nullptr);
  EXPECT_EQ(lead->m_CoverEffect.Get(), cover);
  EXPECT_EQ(lead->m_CurShiXueTieWeiEffect.Get(), skill);
  EXPECT_TRUE(lead->IsLeadController());
  lead->CoverEffectShow(true);
  lead->ShiXueEffectShow(true);
  EXPECT_TRUE(cover->GetIsEnable());
  EXPECT_TRUE(skill->GetIsEnable());
  lead->ResertShootPassTackleArrow();
  EXPECT_FALSE(shot->shown);

  // The hero's own animator fills the Role slot; without a hub ball the Football slot stays empty.
  EXPECT_EQ(lead->dyncmalAnimationClipAssetManager.Get(), clips);
  EXPECT_NE(clips->overrideController[0], nullptr);
  EXPECT_EQ(clips->overrideController[1], nullptr);
  lead->FancyFootBall("FancyFootBall1");
  EXPECT_TRUE(clips->GetCommand("FancyFootBall1"));

  // A remote hero fills the same m_ArrowFill field from a differently named child, and its running
  // effect comes back through CurEffect.
  engine::GameObject* remoteBody = Hero("Remote");
  auto* rival = On<Marker>(remoteBody, "UICanvas_RivalDir_Arrows");
  auto* speed = On<Presentation::SpeedLine>(remoteBody, "TeXiao_Issary_BenPaoRun");
  auto* remote = remoteBody->AddComponent<SyncCtrl>();
  remoteBody->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(remote->m_ArrowFill.Get(), rival);
  EXPECT_FALSE(rival->shown);
  EXPECT_EQ(remote->CurEffect(), speed);
  EXPECT_FALSE(remote->IsLeadController());
}

TEST_F(CtrlBaseTest, ScriptsFillTheControllers) {
  auto* lead = Make<LeadCtrl>("Lead");
  SetGlobal("lead", lead);
  SetGlobal("remote", Make<SyncCtrl>("Remote"));
  // The cases share one script state and run in order, so what one sets remains for the next.
  // SyncPos takes raws, 65536 being 1. The sync interval shows the digits of a float 0.066 widened
  // to Lua's double. The effect calls are made on heroes without those children and must pass
  // without a script error.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"lead.m_PlayerId = 77; lead.m_playerName = 'Ann'; return lead.m_PlayerId .. lead.m_playerName",
       "77Ann"},
      {"lead:StartSync(true); return lead.IsOnSync", "true"},
      {"return LeadCtrl.syncInterval", "0.06599999964237213"},
      {"return lead.checkArea + lead.ChuJiaoDis + lead.BallSpeedLimit", "11.5"},
      {"lead:SetCheckRoleEnable(true)", ""},
      {"return lead.m_BallTarget.gameObject.name", "BallTarget"},
      {"remote:SyncPos(65536, 0, -131072, 0, 90 * 65536, 0); return remote.Lerp", "15"},
      {"remote.m_fsm = SyncRoleFSMMgrFactory.Init(remote, 10); return #remote.m_fsm.RegisteredStates", "52"},
      {"return lead.hitWall", "false"},
      {"lead:LuoDiEffect(); lead:PassBall(); remote:ShootXuLiEffect(true); return lead.m_ArrowFill == nil", "true"},
      {"lead:FancyFootBall('x'); return lead.dyncmalAnimationClipAssetManager == nil", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // Left enabled by the SetCheckRoleEnable(true) case, which returns nothing to compare.
  EXPECT_TRUE(lead->m_shootBallCheckAreaBoxCollider->IsEnabled());
}

}  // namespace
}  // namespace FrameSync

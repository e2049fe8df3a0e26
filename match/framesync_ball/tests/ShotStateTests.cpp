// The shoot and defence states with the frame-sync ball: what they prepare on it for the scripts'
// kick, and when they put it back to idle. The states the machines do not register are made for
// the local hero's machine and stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/shoot/ShotBand.h"
#include "framesync/states/shoot/SyncRoleStateBaiBuChuanYangShootStrength.h"
#include "framesync/states/shoot/SyncRoleStateReadyRun.h"
#include "framesync/states/shoot/SyncRoleStateShootReadyStalled.h"
#include "framesync/states/shoot/SyncRoleStateShootRelease.h"
#include "framesync/states/shoot/SyncRoleStateShootStrength.h"
#include "framesync/testing/NetFrameRoom.h"
#include "match/framesync_ball/FootBallControllerComponent.h"

namespace Match {
namespace {

using FrameSync::RoleState;
using FrameSync::testing_support::RecordingFSM;

class ShotStateTest : public FrameSync::testing_support::NetFrameRoom {
 protected:
  ShotStateTest() {
    engine::GameObject* object = engine::GameObject::Create("FootBall");
    object->GetTransform()->SetPosition({0, 0, 1});
    ball = object->AddComponent<FootBallControllerComponent>();
    ball->m_anim = object->AddComponent<engine::Animator>();
    ball->m_anim->SetRuntimeAnimatorController(Controller({}));
    hub.ball = ball;
    lead = &Make<FrameSync::LeadCtrl>("lead");
    leadCtrl = lead->CurrRoleCtrl();
    leadCtrl->m_TeamFlag = 1;  // first half: the right goal (z = 30)
    leadCtrl->m_char = leadCtrl->GetGameObject()->AddComponent<engine::CharacterController>();
    hub.attributes[{1, "ComeInFullGroundMin"}] = 2.0f;
    hub.attributes[{1, "ComeInFullGroundMax"}] = 4.0f;
    hub.attributes[{1, "ShootPrecision"}] = 0.5f;
    engine.Step(0.02f);  // the ball's first frames: it rests
    engine.Step(0.02f);
  }
  // The ball's shot direction's angle off the goal (degrees, signed about up).
  float OffGoal() const {
    return engine::Vector3::SignedAngle({0, 0, 1}, ball->ShootDir, engine::Vector3::Up());
  }

  FootBallControllerComponent* ball = nullptr;
  RecordingFSM* lead = nullptr;
  FrameSync::CtrlBase* leadCtrl = nullptr;
};

TEST_F(ShotStateTest, TheChargedShotDrawsTheSameDirectionOnEveryClientOfTheRoom) {
  FrameSync::SyncRoleStateShootStrength shot(lead);
  shot.m_GoalPos = {0, 0, 30};
  ASSERT_EQ(Run("RoomFrameManager.frame = 40"), "");
  shot.OnEnter();
  EXPECT_TRUE(leadCtrl->m_anim->GetBool("ShootStrength"));
  EXPECT_EQ(ball->Procress, 1.0f);
  EXPECT_EQ(ball->ShootHighPower, 4.0f * 120.0f);  // f4 x "ShootPower"
  EXPECT_EQ(ball->ShootDir.y, 0.0f);
  EXPECT_NEAR(ball->ShootDir.Magnitude(), 1.0f, 1e-5f);
  // From 29 units the post 3.5 units aside is 6.9 degrees off; the bound lies between 6.9 / 4 and
  // 6.9 / 2 (t = 11 / 14).
  const float post = std::atan2(3.5f, 29.0f) * 180.0f / 3.14159265f;
  const float bound = post / 4 + (11.0f / 14.0f) * (post / 2 - post / 4);
  const float first = OffGoal();
  EXPECT_NE(first, 0.0f);
  EXPECT_LE(std::abs(first), bound + 1e-3f);

  // Another client entering on the same net frame draws the same shot; the next frame another.
  ball->ShootDir = {};
  shot.OnEnter();
  EXPECT_EQ(OffGoal(), first);
  ASSERT_EQ(Run("RoomFrameManager.frame = 41"), "");
  shot.OnEnter();
  EXPECT_NE(OffGoal(), first);

  // A perfect shooter shoots straight at the goal point.
  hub.attributes[{1, "ShootPrecision"}] = 1.0f;
  shot.OnEnter();
  EXPECT_NEAR(OffGoal(), 0.0f, 1e-4f);
}

TEST_F(ShotStateTest, TheChargedShotsExitHandsTheBallBackEvenForARemoteHero) {
  RecordingFSM& remote = Make<FrameSync::SyncCtrl>("remote");
  FrameSync::SyncRoleStateShootStrength shot(&remote);
  hub.daiQiu = true;
  shot.OnEnter();
  EXPECT_EQ(ball->Procress, 0.0f);  // a remote hero's shot leaves the ball alone
  shot.OnExit();
  EXPECT_EQ(Calls(), "SendPlayerInstruction:405");
  EXPECT_FALSE(hub.daiQiu);
  EXPECT_TRUE(hub.canPickBall);
}

TEST_F(ShotStateTest, TheShotsMathsFollowTheBandsThePrecisionAndTheTurn) {
  const FrameSync::ShotConfig config = hub.shot;
  struct Band {
    float d;
    FrameSync::ShotBand::Kind kind;
    float t;
  };
  for (const Band b : {Band{3, FrameSync::ShotBand::FullInGoal, -1}, Band{4, FrameSync::ShotBand::FullInGoal, 0},
                       Band{11, FrameSync::ShotBand::HalfGround, 0.5f}, Band{25, FrameSync::ShotBand::FullGround, 0.5f},
                       Band{40, FrameSync::ShotBand::FullGround, 2}}) {
    const FrameSync::ShotBand band = FrameSync::ShotBand::Of(b.d, config);
    EXPECT_EQ(band.kind, b.kind) << b.d;
    EXPECT_FLOAT_EQ(band.t, b.t) << b.d;
  }
  EXPECT_EQ(FrameSync::ShotBand::Of(20, config).Name(), "FullGround");

  using Shot = FrameSync::SyncRoleStateShootStrength;
  EXPECT_FLOAT_EQ(Shot::GetShootComeInAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f);
  EXPECT_FLOAT_EQ(Shot::GetShootComeInAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f);
  EXPECT_FLOAT_EQ(Shot::GetShootComeInAngle({0, 0, 1}, {0, 0, 1}, {0, 1, 0}), 0.0f);

  Shot shot(lead);
  const auto scaled = [&shot](float precision) {
    float offset = 10.0f;
    shot.GetShootBufferFormPrecision(offset, precision, 0.5f);
    return offset;
  };
  EXPECT_FLOAT_EQ(scaled(0.5f), 10.0f);  // no turn adds nothing
  EXPECT_FLOAT_EQ(scaled(1.0f), 0.0f);
  // A turn of the full limit (the machine holding a turn state) adds the full precision loss.
  auto turn = std::make_unique<FrameSync::SyncRoleStateShootReadyStalled>(lead);
  turn->currentTurnAngle = config.maxTurnAngle;
  lead->m_RoleStateDic[RoleState::ShootReadyStalled] = std::move(turn);
  EXPECT_FLOAT_EQ(scaled(1.0f), 10.0f * config.maxPrecisionDebuffer);
}

TEST_F(ShotStateTest, TheSpecialShotFromCloseByGoesStraightAtTheGoal) {
  FrameSync::SyncRoleStateBaiBuChuanYangShootStrength special(lead);
  special.m_GoalPos = {0, 0, 4};  // 3 units from the ball
  special.OnEnter();
  EXPECT_EQ(ball->Procress, 0.5f);
  EXPECT_EQ(ball->ShootDir.x, 0.0f);
  EXPECT_EQ(ball->ShootDir.z, 1.0f);
  EXPECT_GE(ball->ShootDir.y, 0.0f);
  EXPECT_LE(ball->ShootDir.y, 0.1f);
  EXPECT_EQ(Calls(), "CheckShootStateBaiBuChuanYang");
  // From afar it always misses wide, to one side or the other.
  special.m_GoalPos = {0, 0, 40};
  for (int i = 0; i < 20; ++i) {
    special.OnEnter();
    EXPECT_GT(std::abs(ball->ShootDir.x / ball->ShootDir.z), 1.5f / 39.0f * 0.9f);
  }
}

TEST_F(ShotStateTest, TheTurnHandsTheGoalToTheChargedShotOrLetsTheScriptsPlayTheSpecialOne) {
  // The charged shot registered for this machine, so that the hand-over shows.
  auto owned = std::make_unique<FrameSync::SyncRoleStateShootStrength>(lead);
  FrameSync::SyncRoleStateShootStrength* strength = owned.get();
  lead->m_RoleStateDic[RoleState::ShootStrength] = std::move(owned);
  leadCtrl->SetFootParent(true);
  FrameSync::SyncRoleStateShootReadyStalled turn(lead);
  turn.OnEnter();
  EXPECT_EQ(strength->m_GoalPos, (engine::Vector3{0, 0, 30}));
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::ShootStrength);
  EXPECT_FALSE(leadCtrl->bindFootBall);
  EXPECT_NE(ball->ShootDir, engine::Vector3{});

  // Already facing the goal with the special shot's skill: the scripts play it, no change.
  hub.baiBuChuanYang = true;
  lead->ChangeState(RoleState::Idle);  // the charged shot's exit: 405
  ASSERT_EQ(Run("calls = {}"), "");
  turn.inShootBall = false;
  turn.OnStay();
  EXPECT_TRUE(turn.inShootBall);
  EXPECT_EQ(Calls(), "SetGameTipEffect:1 PlayTimeline:obj:4");
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::Idle);

  // Facing away it turns toward the goal, or gives up turning at the limit.
  hub.baiBuChuanYang = false;
  engine::Transform* self = leadCtrl->GetGameObject()->GetTransform();
  self->SetEulerAngles({0, 90, 0});
  turn.inShootBall = false;
  turn.startAngle = 100.0f;
  hub.attributes[{1, "DaiQiuRotate"}] = 5.0f;
  turn.OnStay();
  EXPECT_LT(engine::Vector3::Angle(self->Forward(), {0, 0, 1}), 90.0f);
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::Idle);
  turn.startAngle = 200.0f;  // turned by more than the 90 degree limit
  turn.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::ShootStrength);
}

TEST_F(ShotStateTest, TheRunUpRunsToTheBallAndReleasesNearASlowBall) {
  FrameSync::SyncRoleStateReadyNoDirShoot run(lead);
  run.OnEnter();
  EXPECT_TRUE(leadCtrl->m_anim->GetBool("XiaoSuiBuPaoBu"));
  run.OnStay();  // no ball held: back to play
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::ZhanLiYuBeiQiangQiu);

  hub.daiQiu = true;
  engine::Transform* self = leadCtrl->GetGameObject()->GetTransform();
  run.OnStay();
  EXPECT_NEAR(self->Position().z, 0.02f * 5.0f, 1e-5f);  // forward x fixed step x m_Speed
  for (int i = 0; i < 10 && lead->CurrRoleStateEnum() != RoleState::NoRunShoot; ++i) run.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::NoRunShoot);
  EXPECT_GE(self->Position().z, 0.6f - 1e-4f);
  run.OnExit();
  EXPECT_FALSE(leadCtrl->m_anim->GetBool("XiaoSuiBuPaoBu"));
}

TEST_F(ShotStateTest, TheReleasesEndOnceTheirClipHasPlayedFarEnough) {
  engine::Animator* anim = leadCtrl->m_anim.Get();
  engine::Transform* self = leadCtrl->GetGameObject()->GetTransform();
  FrameSync::SyncRoleStateShoot shoot(lead);
  FrameSync::SyncRoleStateSlowShoot slow(lead);
  FrameSync::SyncRoleStateNoRunSlowShoot2 slow2(lead);
  const auto at = [&](const char* clip, float time) {
    anim->Play(clip, 0, time);
    lead->ChangeState(RoleState::Idle);
  };
  shoot.OnEnter();
  at("Shoot", 0.5f);
  shoot.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::Idle);
  at("Shoot", 0.7f);
  const float z = self->Position().z;
  shoot.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::ZhanLiYuBeiQiangQiu);
  EXPECT_NEAR(self->Position().z - z, 0.02f * 4.0f, 1e-5f);  // carried in the step that ends it
  lead->ChangeState(RoleState::Idle);
  shoot.OnStay();  // once per entry
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::Idle);

  slow.OnEnter();
  EXPECT_EQ(ball->Procress, 0.5f);
  at("SlowShoot", 0.9f);
  slow.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::ZhanLiYuBeiQiangQiu);

  ball->ShootHighForce = 3.0f;
  slow2.OnEnter();
  EXPECT_EQ(ball->ShootHighForce, 0.0f);
  EXPECT_EQ(ball->Procress, 0.35f);
  at("NoRunSlowShoot2", 0.9f);
  slow2.OnStay();  // only past 0.9
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::Idle);
  hub.joystickDir = {1, 0, 0};
  at("NoRunSlowShoot2", 0.91f);
  slow2.OnStay();
  EXPECT_EQ(lead->CurrRoleStateEnum(), RoleState::AnyDirForwardMove);
}

TEST_F(ShotStateTest, ATackledOrRobbedHeroPutsTheBallBackToIdleAShooterDoesNot) {
  (void)Make<FrameSync::SyncCtrl>("remote");
  Plan("RoomFrameManager.plan = { [1] = { {lead, RoleState.ShootStateFall01} }, [2] = { {remote, RoleState.Fall02} },"
       " [3] = { {remote, RoleState.Idle} }, [4] = { {lead, RoleState.BeiQiangQiu} } }");
  ball->ChangeDaiQiu();
  (void)Drive(1, 1, *lead);
  EXPECT_FALSE(ball->m_anim->GetBool("Idle"));
  (void)Drive(2, 2, *lead);
  EXPECT_TRUE(ball->m_anim->GetBool("Idle"));  // a remote hero's fall too
  ball->ChangeDaiQiu();
  (void)Drive(3, 4, *lead);
  EXPECT_TRUE(ball->m_anim->GetBool("Idle"));
}

}  // namespace
}  // namespace Match

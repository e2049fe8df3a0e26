/*
 * Checks the ball controller against a real physics world, a stub hub and the script state. The
 * fixture builds manager, hero, ground, net and ball, then runs one engine frame so that the
 * components have started. Tests then call the controller directly or through scripts and read
 * back velocities, masks, parents or the whole world as bytes. Steps advances the physics manager
 * alone, while engine.Step runs frames and coroutines, so a test must pick the clock that its
 * subject depends on.
 */
#include "match/framesync_ball/FootBallControllerComponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "match/framesync_ball/CourtBallPlacement.h"
#include "match/framesync_ball/FootBallBinding.h"
#include "match/framesync_ball/FootBallCompanions.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match {
namespace {

using physfix::PhysFixed;
using physfix::PhysVector3;

PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }

// Holds raw pointers into scene objects owned by the engine; hub is the object through which a
// test changes what the controller reads.
class FootBallControllerComponentTest : public FrameSync::testing_support::FrameSyncFixture {
 protected:
  FootBallControllerComponentTest() : FrameSyncFixture({BindFramesyncBallScriptClasses}) {
    // The layer number must match net->SetLayer(9) below, so that the net carries the layer name
    // the physics companion uses.
    engine::LayerMask::SetLayerName(9, FootBallPhysicsComponent::kNetLayer);
    engine::GameObject* managerObject = engine::GameObject::Create("PhysicsSyncNetManager");
    // Kept inactive until the locked step is configured, so the manager does not become active
    // with another step length.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<FrameSync::PhysicsSyncNetManager>();
    manager->customConfig.lockedTimeStep = PhysFixed::FromRatio(1, 50);
    managerObject->SetActive(true);
    manager->Init();

    engine::GameObject* hero = Hero("Lead");
    hub.local = hero->AddComponent<FrameSync::LeadCtrl>();
    // Chosen before the hero is activated; the controller passes this id on when it asks the hub
    // for an attribute.
    hub.local->m_SelectRoleId = 1;
    hero->SetActive(true);

    // Static objects take their pose from their engine transforms.
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // Half of the height of 2 puts the surface at y = 0, where the ball with radius 0.11 rests.
    ground->GetTransform()->SetPosition({0, -1, 0});
    ground->AddComponent<physfix::PhysBoxCollider>()->SetSize({Int(60), Int(2), Int(60)});
    FrameSync::PhysicsSyncNetManager::InitializeGameObject(ground, {Int(0), Int(-1), Int(0)}, {});
    engine::GameObject* net = engine::GameObject::Create("Net");
    net->SetLayer(9);
    // With a depth of 1 the near face is at z = 11.5, so the ball touches it when its centre
    // reaches 11.39.
    net->GetTransform()->SetPosition({0, 3, 12});
    net->AddComponent<physfix::PhysBoxCollider>()->SetSize({Int(20), Int(6), Int(1)});
    FrameSync::PhysicsSyncNetManager::InitializeGameObject(net, {Int(0), Int(3), Int(12)}, {});

    engine::GameObject* ballObject = engine::GameObject::Create("FootBall");
    ballObject->SetTag("FootBall");
    ballObject->AddComponent<physfix::PhysTransform>();
    body = ballObject->AddComponent<physfix::PhysRigidBody>();
    body->SetMass(PhysFixed::FromRatio(45, 100));
    ballObject->AddComponent<physfix::PhysSphereCollider>()->SetRadius(PhysFixed::FromRatio(11, 100));
    ballPhysics = ballObject->AddComponent<FootBallPhysicsComponent>();
    ball = ballObject->AddComponent<FootBallControllerComponent>();
    // Assigned by hand because Start does not look for it; the velocity and push tests depend on
    // it.
    ball->m_syncRigBd = body;
    ball->m_IsFootBall = true;
    hub.ball = ball;
    FrameSync::PhysicsSyncNetManager::InitializeGameObject(
        ballObject, {Int(0), PhysFixed::FromRatio(11, 100), Int(0)}, {});
    // This also creates the engine Rigidbody that the brake test dereferences through
    // GetRigidBody.
    engine.Step(0.02f);  // first frames: Start of every component
  }

  [[nodiscard]] std::vector<std::byte> WorldBytes() const {
    return manager->WorldManager()->World().SaveSnapshot();
  }
  // Runs locked physics steps without engine frames, so Update and coroutines do not advance here.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) manager->PhysicsUpdate();
  }

  FrameSync::testing_support::TestMatchHub hub;
  FrameSync::PhysicsSyncNetManager* manager = nullptr;
  physfix::PhysRigidBody* body = nullptr;
  FootBallPhysicsComponent* ballPhysics = nullptr;
  FootBallControllerComponent* ball = nullptr;
};

// Covers the formula, the fixed magnitudes and both edges of the range in which a state without
// its own case gives 1.
TEST_F(FootBallControllerComponentTest, KickMagnitudesFollowTheRoleState) {
  struct Case {
    int state;
    float dribbleSpeed;
    float magnitude;
  };
  // State 9 follows the dribble speed: 7.0 gives (7.0 - 3.5) * 57.142857 + 243 = 443. States 2 and
  // 68 lie inside the range and give 1, while 0, 69 and -1 lie outside and give the strength of
  // 120.
  for (const Case c :
       {Case{9, 3.5f, 243.0f}, Case{9, 7.0f, 443.0f}, Case{10, 3.5f, 470.0f}, Case{39, 3.5f, 200.0f},
        Case{43, 3.5f, 400.0f}, Case{41, 3.5f, 120.0f}, Case{2, 3.5f, 1.0f}, Case{68, 3.5f, 1.0f},
        Case{0, 3.5f, 120.0f}, Case{69, 3.5f, 120.0f}, Case{-1, 3.5f, 120.0f}}) {
    hub.dribbleSpeed = c.dribbleSpeed;
    EXPECT_NEAR(ball->ForceMagnitude(c.state), c.magnitude, 1e-3f) << c.state << " at " << c.dribbleSpeed;
  }
  // The first three levels have factors of their own; 0.3 lies between two of them and gets 4, the
  // same as 1.0, so levels are matched and not interpolated.
  for (const auto& [level, factor] :
       std::vector<std::pair<float, float>>{{0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {0.3f, 4}, {1.0f, 4}})
    EXPECT_EQ(ball->GetShootBallPower(level), factor) << level;
}

TEST_F(FootBallControllerComponentTest, AnimatorBoolsAreRoleStateNames) {
  auto* anim = ball->GetGameObject()->AddComponent<engine::Animator>();
  anim->SetRuntimeAnimatorController(Controller({}));
  ball->m_anim = anim;
  // Index 2 must set "FancyFootBall2", so the plain name checked below stays false; index 0 then
  // sets the plain one.
  ball->ChangeFancyFootBall(2, true);
  EXPECT_TRUE(anim->IsEnabled());
  EXPECT_FALSE(anim->GetBool("FancyFootBall"));
  ball->ChangeFancyFootBall(0, true);
  EXPECT_TRUE(anim->GetBool("FancyFootBall"));
  ball->ChangeDaiQiu();
  EXPECT_TRUE(anim->GetBool("XiaoSuiBuDaiQiu"));
  EXPECT_FALSE(anim->GetBool("FancyFootBall"));
  ball->ChangeIdle();
  EXPECT_FALSE(anim->IsEnabled());
  // Readable although the animator is disabled, which shows that ChangeIdle writes the bools after
  // switching it off.
  EXPECT_TRUE(anim->GetBool("Idle"));
}

TEST_F(FootBallControllerComponentTest, BrakesKeepWhatTheyDoNotName) {
  // Both bodies start with the same velocity, so a brake that reaches one of them alone shows up
  // in the checks.
  ball->GetRigidBody()->SetVelocity({10, 3, -5});
  body->SetVelocity({Int(10), Int(3), Int(-5)});
  ball->SetLowFootBallVelocity();
  const engine::Vector3 v = ball->GetRigidBody()->GetVelocity();
  EXPECT_FLOAT_EQ(v.x, 2.0f);
  EXPECT_FLOAT_EQ(v.y, 3.0f);
  EXPECT_FLOAT_EQ(v.z, -1.0f);
  // A tolerance is needed because 0.2 is converted from float to fixed point; y is not scaled and
  // must match exactly.
  EXPECT_NEAR(body->Velocity().x.AsDouble(), 2.0, 1e-6);
  EXPECT_EQ(body->Velocity().y, Int(3));
  // The rewrite disables the body for a moment, so this guards against leaving it out of the
  // simulation.
  EXPECT_TRUE(body->IsEnabled());
  ball->RemoveFootBallXZAllVelocity();
  // The brake keeps y at 3 while x and z go to zero.
  EXPECT_EQ(body->Velocity(), (PhysVector3{Int(0), Int(3), Int(0)}));
  ball->SyncRigidBodyConstraintsXZ();
  // 10 is the X and Z flags together; the removal below must bring the mask to 0, as masks are
  // replaced and not merged.
  EXPECT_EQ(body->Constraints(), 10);
  ball->SyncRigidBodyConstraintsRemoveAll();
  EXPECT_EQ(body->Constraints(), 0);
}

TEST_F(FootBallControllerComponentTest, APassSendsInstruction104AndPushesFlatThroughTheWorld) {
  // The stub records the codes it receives, so the check below proves both the number and that it
  // was sent once.
  ASSERT_EQ(Run("RoomFrameManager = { sent = {} }\n"
                "function RoomFrameManager.SendPlayerInstruction(code) table.insert(RoomFrameManager.sent, "
                "code) end"),
            "");
  ball->FramePass({0, 5, 1}, 0.5f);  // flat: the height is dropped after normalising
  EXPECT_EQ(Run("return table.concat(RoomFrameManager.sent, ',')"), "104");
  // The force changes the velocity when the world steps, and a single step keeps the expected
  // value easy to compute.
  Steps(1);
  const PhysVector3 v = body->Velocity();
  EXPECT_EQ(v.x, Int(0));
  // 0.196 x 120 x 2 newtons over one 1/50 s step on 0.45 kg, less the ground's friction.
  EXPECT_GT(v.z.AsDouble(), 0.9 * 0.196116 * 240.0 / 50.0 / 0.45);
  // The frictionless bound is 0.196116 * 240 / 50 / 0.45 = 2.092; the line above allows a loss of
  // up to a tenth, which is 1.883.
  EXPECT_LE(v.z.AsDouble(), 0.196116 * 240.0 / 50.0 / 0.45);
}

// A snapshot is taken in flight and the same forty steps are run twice from it; equal bytes at the
// end show that the snapshot holds what the simulation needs to continue.
TEST_F(FootBallControllerComponentTest, AShotIntoTheNetMarksItAndSaveRestoreRepeatsItByteForByte) {
  ball->ShootHighForce = 2.0f;
  ball->ShootDir = {0, 0, 1};
  ball->FrameShoot({0, 200, 1200});
  // Read before the first step, while the spin is still exactly what FrameShoot wrote.
  EXPECT_EQ(body->AngularVelocity(), (PhysVector3{Int(2), Int(0), Int(0)}));
  // The push gives about 1200 / 50 / 0.45 = 53 units per second, or 1.07 per step. After five
  // steps the ball is near z = 5.3, short of the net, so the hit falls into the repeated part.
  Steps(5);
  const std::vector<std::byte> saved = WorldBytes();
  Steps(40);
  const std::vector<std::byte> after = WorldBytes();
  EXPECT_TRUE(ballPhysics->hitWall);
  EXPECT_TRUE(Logged("碰撞点 ("));
  ASSERT_EQ(manager->WorldManager()->World().RestoreSnapshot(saved), physfix::PhysRestoreStatus::Ok);
  // Checked before stepping again, to tell a faulty restore apart from a simulation that diverges
  // later.
  EXPECT_EQ(WorldBytes(), saved);
  Steps(40);
  EXPECT_EQ(WorldBytes(), after);
}

// Goes through the hero's two attach paths: the first tracks bindFootBall on the hero, the second
// footBallBeBind and gravity on the ball.
TEST_F(FootBallControllerComponentTest, AttachingTurnsGravityOffAndReleasingBackOn) {
  engine::Transform* target = hub.local->m_BallTarget.Get();
  ASSERT_NE(target, nullptr);
  hub.local->SetFootParent(true);
  EXPECT_TRUE(hub.local->bindFootBall);
  EXPECT_EQ(ball->GetGameObject()->GetTransform()->Parent(), target);
  hub.local->SetFootParent(false);
  // The ball was created at the scene root, so the parent saved in Start is null and release
  // returns it there.
  EXPECT_EQ(ball->GetGameObject()->GetTransform()->Parent(), nullptr);
  static_cast<FrameSync::LeadCtrl*>(hub.local)->SetFootParentNoIdentity(true);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_TRUE(ball->footBallBeBind);
  // The second path must leave the hero's flag as the release above set it.
  EXPECT_FALSE(hub.local->bindFootBall);
  static_cast<FrameSync::LeadCtrl*>(hub.local)->SetFootParentNoIdentity(false);
  EXPECT_TRUE(body->UseGravity());
  EXPECT_FALSE(ball->footBallBeBind);
}

TEST_F(FootBallControllerComponentTest, ScriptsDriveTheBall) {
  // The cases share this one ball and run in order, so a change made by one, such as velocityAcc
  // or the constraints, is still there for the next.
  SetGlobal("ball", ball);
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"return ball:GetShootBallPower(0.75)", "3"},
      {"return ball.Strength", "120"},
      {"ball.velocityAcc = 0.5; return ball.velocityAcc", "0.5"},
      {"return ball:GetRigidBody().useGravity ~= nil", "true"},
      {"ball:SyncRigidBodyConstraintsAll(); return ball.m_IsFootBall", "true"},
      {"return BallProcrastination.JingZhunTuoWei", "2"},
      {"return ball:FindBallEffect(BallProcrastination.PuTongTuoWei) == nil", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // Verifies from the native side what the script's SyncRigidBodyConstraintsAll did; 14 is the
  // mask with the three position axes frozen.
  EXPECT_EQ(body->Constraints(), 14);
}

// A court whose configuration can be missing, as the court scene system is before its first frame.
class Court final : public CourtBallPlacement {
 public:
  // Returns an empty optional until a test fills place.
  [[nodiscard]] std::optional<Pose> BallPlaceInGame() const override { return place; }
  std::optional<Pose> place;
};

// Goes through the three situations in turn: no court, a court without a place and a court with
// one. The ball may move in the last alone.
TEST_F(FootBallControllerComponentTest, SetPositionPutsTheBallAtTheCourtsInMatchPlace) {
  SetGlobal("ball", ball);
  engine::Transform* t = ball->GetGameObject()->GetTransform();
  t->SetPosition({1, 2, 3});
  EXPECT_EQ(Run("ball:SetPosition()"), "");
  EXPECT_EQ(t->Position(), (engine::Vector3{1, 2, 3})) << "no court: the ball stays";
  {
    // Scoped on purpose: the court becomes Current while it lives, and the check after the block
    // needs it destroyed.
    Court court;
    EXPECT_EQ(CourtBallPlacement::Current(), &court);
    ball->SetPosition();
    EXPECT_EQ(t->Position(), (engine::Vector3{1, 2, 3})) << "a court without its configuration";
    court.place = CourtBallPlacement::Pose{{30.25f, -1.45f, -0.12f}, {0, 90, 0}};
    EXPECT_EQ(Run("ball:SetPosition()"), "");
    EXPECT_EQ(t->Position(), (engine::Vector3{30.25f, -1.45f, -0.12f}));
    EXPECT_NEAR(t->EulerAngles().y, 90.0f, 1e-3f);
  }
  EXPECT_EQ(CourtBallPlacement::Current(), nullptr) << "a court that is gone is not read";
}

}  // namespace
}  // namespace Match

namespace Match {
namespace {

// Calls the close-up twice, outside and inside the strength shot, and uses the order of the
// recorded panel calls to tell the two return paths apart.
TEST_F(FootBallControllerComponentTest, ABallCloseUpTakesTheCameraOnlyDuringTheStrengthShotAndGivesItBack) {
  ASSERT_EQ(Run("shown = {}\nUIPhysicalPowerCtrl = {}\nUIFightPanel = {}\n"
                "function UIPhysicalPowerCtrl.SetPhysicalIsShow(on) table.insert(shown, 'power') end\n"
                "function UIFightPanel.SetCloseUpUIShow(on) table.insert(shown, 'closeup') end\n"
                "DataManager = {}; function DataManager.IsReconnection() return false end"),
            "");
  auto* camera = engine::GameObject::Create("MainCamera")->AddComponent<Presentation::CameraSmoothFollow>();
  engine::Transform* hero = hub.local->GetGameObject()->GetTransform();
  camera->SetCameraTarget(hero);
  engine.Step(0.02f);

  ball->SetCameraTargetBall();  // the machine is not in the strength shot: the camera stays
  EXPECT_EQ(camera->target.Get(), hero);
  // 50 frames of 0.05 s make 2.5 s, past the default delay of 2, so the return has run.
  for (int i = 0; i < 50; ++i) engine.Step(0.05f);
  // No "closeup" here: the ball was not the target, so the return stopped after the stamina bar.
  EXPECT_EQ(Run("return table.concat(shown, ' ')"), "power");
  // The state machine is set up after the first half, which needs the role outside the strength
  // shot.
  hub.local->m_fsm = std::make_shared<FrameSync::SyncRoleFSMMgr>(hub.local);
  hub.local->m_fsm->ChangeState(FrameSync::RoleState::BaiBuChuanYangShootStrength);
  ball->SetCameraTargetBall();
  EXPECT_EQ(camera->target.Get(), ball->GetGameObject()->GetTransform());
  // Stops as soon as the hero is the target again; the limit of 60 frames, 3 s, keeps a camera
  // that is not given back from looping forever.
  for (int i = 0; i < 60 && camera->target.Get() != hero; ++i) engine.Step(0.05f);
  EXPECT_EQ(camera->target.Get(), hero);  // given back after m_CameraOriginal seconds
  EXPECT_EQ(camera->Speed, hub.footCamSpeed);
  // The first "power" is from the earlier call; the second return adds "power" and then "closeup",
  // in the order the controller calls them.
  EXPECT_EQ(Run("return table.concat(shown, ' ')"), "power power closeup");
}

}  // namespace
}  // namespace Match

// The movement, trap, dribble and pass states of the frame-sync role machine, driven as a match
// drives them: net frames come from the room script, fixture scripts decide the state changes at
// given frames, and each frame is one physics step of the engine. What is checked is what others
// see: the hero's pose (animator state and bools, position, facing), the ball (its animator pose,
// forces, holding flags) and what reaches the scripts (room instructions, logs).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/dribble/SyncRoleStateCatcherGetBall.h"
#include "framesync/states/dribble/SyncRoleStateGiveMeFootBall.h"
#include "framesync/states/pass/SyncRoleStatePassBallToSide.h"
#include "framesync/states/dribble/SyncRoleStateCatchFootBall.h"
#include "framesync/states/trap/SyncRoleStateFancyTingQiu.h"
#include "framesync/states/trap/SyncRoleStateTingQiuStandBase.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "match/framesync_ball/FootBallBinding.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Rigidbody.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

namespace FrameSync {
namespace {

using Match::FootBallControllerComponent;
using R = RoleState;

// The room as the scripts keep it: the net frame, its length, the instructions sent, the hero
// attributes, and a plan of state changes by net frame (`Room.plan[n] = function() ... end`).
constexpr const char* kRoomScript = R"(
RoomFrameManager = { frame = 0, sent = {} }
function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(RoomFrameManager.frame) end
function RoomFrameManager.GetCurNetFrameFrequency() return "0.066" end
function RoomFrameManager.SendPlayerInstruction(code) table.insert(RoomFrameManager.sent, code) end
function RoomFrameManager.Sent() return table.concat(RoomFrameManager.sent, " ") end
DataManager = { attr = { FastRunSpeed = 5, FastRunRotate = 10, FastDaiQiuSpeed = 4, FastDaiQiuRotate = 10 } }
function DataManager.IsReconnection() return false end
function DataManager.GetRoleAttr(id, key) return tostring(DataManager.attr[key]) end
PVPRoleManager = { power = 0.5, side = 1 }
function PVPRoleManager.GetShootBallPower() return PVPRoleManager.power end
function PVPRoleManager.GetPassBallDir() return PVPRoleManager.side end
Room = { plan = {} }
function Room.Frame(n)
  RoomFrameManager.frame = n
  if Room.plan[n] then Room.plan[n]() end
end
)";

// Clip seconds of the hero's animator states (state and clip share the name).
const std::vector<std::pair<std::string, float>> kHeroClips{
    {"Idle", 1.0f},           {"RuChang", 0.1f},        {"RuChangIdle", 1.0f},         {"FancyFootBall", 1.0f},
    {"XiaoSuiBuDaiQiu", 1.0f}, {"ZhanLiYuBeiQiangQiu", 1.0f}, {"AnyDirForwardFastMove", 0.1f},
    {"TingQiuRun", 0.2f},     {"FancyTingQiu", 1.0f},   {"PassBallToRightOfMediumPower", 0.1f}};

// The hero's controller: every RoleState bool, layer 0 going from any state to the state whose
// bool is on, layer 1 with the call for the ball.
std::shared_ptr<engine::AnimatorController> HeroController() {
  engine::AnimatorController::Definition def;
  for (std::string_view name : kRoleStateNames) def.parameters.push_back({std::string(name)});
  engine::AnimatorControllerLayer base{"Base Layer"};
  base.states.push_back({"Empty"});
  for (const auto& [name, seconds] : kHeroClips) {
    base.states.push_back({name, std::make_shared<engine::AnimationClip>(name, seconds)});
    base.anyStateTransitions.push_back({name, {{engine::AnimatorConditionMode::If, name}}});
  }
  engine::AnimatorControllerLayer upper{"Upper"};
  upper.states.push_back({"UpperEmpty"});
  upper.states.push_back({"GiveMeFootBall", std::make_shared<engine::AnimationClip>("GiveMeFootBall", 0.1f)});
  def.layers = {std::move(base), std::move(upper)};
  return std::make_shared<engine::AnimatorController>("Hero", std::move(def));
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds = 1.0f) {
  return std::make_shared<engine::AnimationClip>(name, seconds);
}

// A remote hero beside the local one, with a run effect that keeps what it is asked.
struct RemoteHero {
  SyncCtrl* ctrl = nullptr;
  Presentation::EffectBase* effect = nullptr;
};

class SyncRoleStatesTest : public testing_support::FrameSyncFixture {
 protected:
  SyncRoleStatesTest() : FrameSyncFixture({Match::BindFramesyncBallScriptClasses}) {
    engine::GameObject* ballObject = engine::GameObject::Create("Ball");
    ballObject->GetTransform()->SetPosition({0, 0, 3});
    ballAnim = ballObject->AddComponent<engine::Animator>();
    ballAnim->SetRuntimeAnimatorController(Controller({{"FancyFootBall", 1.0f}}));
    ball = ballObject->AddComponent<FootBallControllerComponent>();
    hub.ball = ball;

    engine::GameObject* hero = Hero("Lead");
    hero->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(HeroController());
    hero->AddComponent<engine::CharacterController>();
    auto* clips = hero->AddComponent<Presentation::DyncmalAnimationClipAssetManager>();
    clips->animationAssetClip = {{Presentation::DyncmalAnimationClipAssetManager::Types::Role,
                                  {Clip("Fancy_01"), Clip("Fancy_02", 0.2f), Clip("Fancy_03", 0.2f)}},
                                 {Presentation::DyncmalAnimationClipAssetManager::Types::Football,
                                  {Clip("Football_Fancy_01_0"), Clip("Football_Fancy_01_1")}}};
    lead = hero->AddComponent<LeadCtrl>();
    lead->m_SelectRoleId = SyncRoleFSMMgrFactory::kKestrovanRoleId;
    hub.local = lead;
    hero->SetActive(true);
    engine.Step(0.02f);  // first frames
    lead->m_fsm = SyncRoleFSMMgrFactory::Init(lead, lead->m_SelectRoleId);
    SetGlobal("lead", static_cast<CtrlBase*>(lead));
    EXPECT_EQ(Run(kRoomScript), "");
  }

  // One net frame: the room moves on (running its plan), then one physics step.
  void NetFrame(int n) {
    ASSERT_EQ(Run("Room.Frame(" + std::to_string(n) + ")"), "");
    engine.Step(0.02f);
  }
  void NetFrames(int from, int to) {
    for (int n = from; n <= to; ++n) NetFrame(n);
  }
  void Plan(int frame, const std::string& code) {
    ASSERT_EQ(Run("Room.plan[" + std::to_string(frame) + "] = function() " + code + " end"), "");
  }
  void ChangeAt(int frame, const char* state) { Plan(frame, std::string("lead.m_fsm:ChangeState(RoleState.") + state + ")"); }

  RemoteHero MakeRemote() {
    engine::GameObject* hero = Hero("Remote");
    hero->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(HeroController());
    RemoteHero remote{hero->AddComponent<SyncCtrl>()};
    remote.ctrl->m_SelectRoleId = 1;
    hero->SetActive(true);
    engine.Step(0.02f);
    remote.effect = engine::GameObject::Create("Effect", hero->GetTransform())->AddComponent<Presentation::EffectBase>();
    remote.ctrl->m_CurEffect = remote.effect;
    remote.ctrl->m_fsm = SyncRoleFSMMgrFactory::Init(remote.ctrl, SyncRoleFSMMgrFactory::kKestrovanRoleId);
    return remote;
  }

  [[nodiscard]] RoleState Current() const { return lead->m_fsm->CurrRoleStateEnum(); }
  [[nodiscard]] engine::Animator& Anim() const { return *lead->m_anim; }
  [[nodiscard]] std::string Pose() const { return Anim().GetCurrentAnimatorStateInfo(0).name; }
  [[nodiscard]] static std::string Sent() { return Run("return RoomFrameManager.Sent()"); }
  [[nodiscard]] engine::Vector3 Position() const { return lead->GetGameObject()->GetTransform()->Position(); }
  [[nodiscard]] engine::Vector3 Facing() const { return lead->GetGameObject()->GetTransform()->Forward(); }

  testing_support::TestMatchHub hub;
  engine::Animator* ballAnim = nullptr;
  FootBallControllerComponent* ball = nullptr;
  LeadCtrl* lead = nullptr;
};

TEST_F(SyncRoleStatesTest, EntranceHandsOverToItsIdleAndIdleFacesTheBall) {
  ChangeAt(1, "RuChang");
  NetFrames(1, 3);
  EXPECT_EQ(Current(), R::RuChang);  // the clip runs 0.1 s: 5 steps
  Anim().SetBool("RuChang", false);  // the animator plays another state: no hand-over, whatever its time
  Anim().Play("Idle", 0);
  NetFrames(4, 12);
  EXPECT_EQ(Current(), R::RuChang);
  Anim().SetBool("RuChang", true);
  NetFrames(13, 20);
  EXPECT_EQ(Current(), R::RuChangIdle);
  EXPECT_TRUE(Anim().GetBool("RuChangIdle"));
  EXPECT_FALSE(Anim().GetBool("RuChang"));

  // Idle turns the local hero toward the ball (at (3, 0, 0) now), a remote hero never.
  ball->GetGameObject()->GetTransform()->SetPosition({3, 0, 0});
  const RemoteHero remote = MakeRemote();
  remote.ctrl->m_fsm->ChangeState(R::Idle);
  ChangeAt(21, "Idle");
  NetFrames(21, 80);
  EXPECT_EQ(Pose(), "Idle");
  EXPECT_NEAR(Facing().x, 1.0f, 1e-3f);
  EXPECT_EQ(remote.ctrl->GetGameObject()->GetTransform()->Forward(), (engine::Vector3{0, 0, 1}));
}

TEST_F(SyncRoleStatesTest, MovesOnlySwitchTheirBoolsAndLeaveMovingToTheScripts) {
  ChangeAt(1, "AnyDirForwardMove");
  ChangeAt(3, "AnyDirForwardFastMove");
  NetFrames(1, 2);
  EXPECT_TRUE(Anim().GetBool("AnyDirForwardMove"));
  NetFrames(3, 5);
  EXPECT_FALSE(Anim().GetBool("AnyDirForwardMove"));
  EXPECT_TRUE(Anim().GetBool("AnyDirForwardFastMove"));
  EXPECT_EQ(Position(), (engine::Vector3{}));
}

TEST_F(SyncRoleStatesTest, FancyRunEndsInTheDribbleOrOnAReleasedStick) {
  hub.joystickDir = {1, 0, 0};
  ChangeAt(1, "TestFancy01");
  NetFrame(1);
  auto* clips = lead->dyncmalAnimationClipAssetManager.Get();
  using Types = Presentation::DyncmalAnimationClipAssetManager::Types;
  EXPECT_EQ(clips->GetAnimationClipInRuntime("FancyFootBall", Types::Role)->GetName(), "Fancy_01");
  EXPECT_EQ(clips->GetAnimationClipInRuntime("FancyFootBall", Types::Football)->GetName(), "Football_Fancy_01_0");
  EXPECT_TRUE(ballAnim->GetBool("FancyFootBall"));
  EXPECT_EQ(Pose(), "FancyFootBall");
  NetFrames(2, 10);
  EXPECT_GT(Position().z + Position().x, 0.0f);  // runs forward while turning toward +x
  EXPECT_GT(Facing().x, 0.5f);
  NetFrames(11, 60);  // the 1 s clip ends: the dribble
  EXPECT_EQ(Current(), R::XiaoSuiBuDaiQiu);
  EXPECT_TRUE(ballAnim->GetBool("XiaoSuiBuDaiQiu"));
  EXPECT_FALSE(Anim().GetBool("FancyFootBall"));

  // Released stick: the stand, and that step still moves the hero once.
  ChangeAt(61, "TestFancy01");
  NetFrames(61, 62);
  hub.joystickDir = {};
  const engine::Vector3 before = Position();
  NetFrame(63);
  EXPECT_EQ(Current(), R::ZhanLiYuBeiQiangQiu);
  EXPECT_NE(Position(), before);
  EXPECT_TRUE(ballAnim->GetBool("Idle"));

  // Released on the step its clip ends: through the stand into the dribble.
  hub.joystickDir = {1, 0, 0};
  ChangeAt(70, "TestFancy01");
  NetFrame(70);
  hub.joystickDir = {};
  Anim().Play("FancyFootBall", 0, 1.0f);
  NetFrame(71);
  EXPECT_EQ(Current(), R::XiaoSuiBuDaiQiu);
  EXPECT_EQ(lead->m_fsm->PreRoleStateEnum(), R::ZhanLiYuBeiQiangQiu);
  EXPECT_FALSE(Anim().GetBool("ZhanLiYuBeiQiangQiu"));

  // A hero attribute that is not a number abandons the step, logged.
  ASSERT_EQ(Run("DataManager.attr.FastRunSpeed = 'fast'"), "");
  hub.joystickDir = {1, 0, 0};
  ChangeAt(80, "TestFancy01");
  NetFrame(80);
  EXPECT_TRUE(Logged("fast"));
  EXPECT_EQ(Current(), R::TestFancy01);
}

TEST_F(SyncRoleStatesTest, FancyFlicksReleaseTheBallOnTheClipsCommands) {
  lead->SetFootParent(true);
  hub.daiQiu = true;
  hub.canPickBall = false;
  ChangeAt(1, "TestFancy02");
  NetFrame(1);
  EXPECT_FALSE(hub.joystickEnabled);
  ASSERT_EQ(Run("lead:FancyFootBall('TestFancy02_1'); lead:FancyFootBall('TestFancy02_0')"), "");
  NetFrame(2);  // the earlier-listed command first
  EXPECT_EQ(Sent(), "401 304");
  EXPECT_FALSE(hub.daiQiu);
  EXPECT_TRUE(hub.canPickBall);
  EXPECT_FALSE(lead->bindFootBall);
  NetFrame(3);
  const engine::Rigidbody* body = ball->GetRigidBody();
  EXPECT_EQ(body->GetAngularVelocity(), (engine::Vector3{100, 0, 0}));  // along the hero's forward (+z)
  for (const auto& box : lead->m_Body_Boxs) EXPECT_FALSE(box->IsEnabled());
  lead->FancyFootBall("TestFancy02_1");  // sent, not taken: cleared on leaving
  hub.canPickBall = false;               // keeps the trap from picking
  NetFrames(4, 20);                      // the 0.2 s clip ends: the fancy trap
  EXPECT_EQ(Current(), R::FancyTingQiu);
  EXPECT_TRUE(lead->dyncmalAnimationClipAssetManager.Get()->commandList.empty());
  EXPECT_FALSE(hub.joystickEnabled);  // the trap keeps it off

  ASSERT_EQ(Run("RoomFrameManager.sent = {}"), "");
  lead->m_fsm->ChangeState(R::Idle);
  ChangeAt(21, "TestFancy03");
  NetFrame(21);
  lead->FancyFootBall("TestFancy03_1");
  lead->FancyFootBall("TestFancy03_2");
  NetFrame(22);
  EXPECT_TRUE(ball->footBallBeBind);  // follows the foot point
  EXPECT_EQ(Sent(), "");
  NetFrame(23);
  EXPECT_FALSE(ball->footBallBeBind);
  EXPECT_EQ(Sent(), "401 304");
  EXPECT_FALSE(lead->m_BigLeg_Boxs[0]->IsEnabled());
}

TEST_F(SyncRoleStatesTest, SpecialHeroMovesExistOnlyOnItsMachine) {
  const auto plain = SyncRoleFSMMgrFactory::Init(lead, 1);
  plain->ChangeState(R::TestFancy01);
  EXPECT_TRUE(Logged("不存在FSM状态 TestFancy01"));
  EXPECT_NE(dynamic_cast<SyncRoleStateAbstract*>(lead->m_fsm->m_RoleStateDic.at(R::TestFancy03).get()), nullptr);
}

TEST_F(SyncRoleStatesTest, RemoteRunEffectsAreOnOnlyWhileTheirStateLasts) {
  const RemoteHero remote = MakeRemote();
  for (const R state : {R::TestFancy01, R::BenPaoDaiQiuRun, R::FancyTingQiu}) {
    remote.ctrl->m_fsm->ChangeState(state);
    EXPECT_TRUE(remote.effect->GetIsEnable()) << ToString(state);
    remote.ctrl->m_fsm->ChangeState(R::Idle);
    EXPECT_FALSE(remote.effect->GetIsEnable()) << ToString(state);
  }
  // The remote dribble still switches the ball's pose.
  remote.ctrl->m_fsm->ChangeState(R::XiaoSuiBuDaiQiu);
  EXPECT_TRUE(ballAnim->GetBool("XiaoSuiBuDaiQiu"));
  remote.ctrl->m_fsm->ChangeState(R::Idle);
  EXPECT_TRUE(ballAnim->GetBool("Idle"));
}

TEST_F(SyncRoleStatesTest, TrapsAskTheRoomUntilTheirClipHasPassed) {
  // The trap clip runs 0.2 s: 0.2 / 0.066 = 3 -> 4 net frames from its start.
  lead->SetFootParent(true);
  ChangeAt(10, "TingQiuWalk");
  NetFrame(10);
  EXPECT_TRUE(Anim().GetBool("TingQiuRun"));
  EXPECT_FALSE(Anim().GetBool("TingQiuWalk"));
  EXPECT_FALSE(hub.joystickEnabled);
  const auto& trap = dynamic_cast<const SyncRoleStateTingQiuRun&>(*lead->m_fsm->m_RoleStateDic.at(R::TingQiuWalk));
  EXPECT_EQ(trap.endActionNetFrame, 14);
  NetFrames(11, 14);
  EXPECT_FALSE(trap.toStop);
  NetFrame(15);
  EXPECT_TRUE(trap.toStop);  // and [104] asked from now on
  ChangeAt(16, "Idle");
  NetFrame(16);
  EXPECT_TRUE(hub.joystickEnabled);
  EXPECT_FALSE(Anim().GetBool("TingQiuRun"));

  // Back, phase 1 counts the forward stand's clip from the frame the scripts started that stand.
  // Without the ball at its feet the trap only asks for it ([302, true]) and never ends.
  lead->SetFootParent(false);
  ChangeAt(17, "TingQiuStandByForwardLeft");
  NetFrames(17, 19);
  EXPECT_TRUE(Anim().GetBool("TingQiuStandByForwardLeft"));
  const auto& stand = dynamic_cast<const SyncRoleStateTingQiuStandByForwardLeft&>(
      *lead->m_fsm->m_RoleStateDic.at(R::TingQiuStandByForwardLeft));
  EXPECT_FALSE(stand.held.toStop);
  EXPECT_EQ(stand.CurrRoleFSMMgr, nullptr);
  EXPECT_EQ(stand.held.CurrRoleFSMMgr, lead->m_fsm.get());

  Plan(20, "lead.m_fsm:SetStartStateNetFrame(RoleState.TingQiuStandByForward, 18); "
           "lead.m_fsm:ChangeState(RoleState.TingQiuStandByBack)");
  NetFrame(20);
  EXPECT_EQ(lead->m_fsm->m_RoleStateDic.at(R::TingQiuStandByBack)->endActionNetFrame, 19);  // no such clip: 1
  EXPECT_TRUE(Anim().GetBool("TingQiuStandByBack"));
}

TEST_F(SyncRoleStatesTest, FancyTrapRunsToTheBallAndTrapsItOnceLowEnough) {
  // Out of reach: runs (and from then on picks at once); in reach but high: waits standing.
  ball->GetGameObject()->GetTransform()->SetPosition({0, 0, 1});
  ball->toGroundDis = 0.5f;
  ChangeAt(1, "FancyTingQiu");
  NetFrame(1);
  int frame = 2;
  for (; frame < 60 && Current() == R::FancyTingQiu && Position().z < 0.45f; ++frame) NetFrame(frame);
  EXPECT_GT(Position().z, 0.4f);
  NetFrames(frame, frame + 2);
  EXPECT_EQ(Current(), R::FancyTingQiu);
  EXPECT_FALSE(Anim().GetBool("FancyTingQiu"));
  EXPECT_TRUE(Anim().GetBool("ZhanLiYuBeiQiangQiu"));
  ball->toGroundDis = 0.2f;  // exactly GetBallHigh counts as low enough
  NetFrame(frame + 3);
  EXPECT_EQ(Current(), R::TingQiuRun);
  EXPECT_FALSE(Anim().GetBool("ZhanLiYuBeiQiangQiu"));

  // Running into a wall ends it.
  lead->EnterWall();
  hub.speedTest = true;
  ChangeAt(frame + 4, "FancyTingQiu");
  NetFrame(frame + 4);
  EXPECT_EQ(Current(), R::ZhanLiYuBeiQiangQiu);
  EXPECT_FALSE(hub.speedTest);
}

TEST_F(SyncRoleStatesTest, FancyTrapStartedInReachWaitsForItsRoutineAndLeavingStopsIt) {
  ball->GetGameObject()->GetTransform()->SetPosition({0, 0, 0.3f});
  ball->toGroundDis = 0.0f;
  auto& routines = Custom::Tools::Coroutine::CoroutineManager::Instance();
  ChangeAt(1, "FancyTingQiu");
  NetFrames(1, 3);
  const auto* trap = static_cast<SyncRoleStateFancyTingQiu*>(lead->m_fsm->m_RoleStateDic.at(R::FancyTingQiu).get());
  ASSERT_NE(trap->waitCoroutine, nullptr);
  EXPECT_EQ(Current(), R::FancyTingQiu);
  for (int i = 0; i < 12 && Current() == R::FancyTingQiu; ++i) routines.UpdateCoroutine();
  EXPECT_EQ(Current(), R::TingQiuRun);

  // Again, leaving while the wait is pending: the pick never comes.
  ChangeAt(4, "FancyTingQiu");
  NetFrame(4);
  ChangeAt(5, "Idle");
  NetFrame(5);
  for (int i = 0; i < 12; ++i) routines.UpdateCoroutine();
  EXPECT_EQ(Current(), R::Idle);
  EXPECT_EQ(trap->waitCoroutine, nullptr);
}

TEST_F(SyncRoleStatesTest, DribbleSprintStopsOrEndsInTheSmallStepDribble) {
  hub.joystickDir = {0, 0, 1};
  ChangeAt(1, "BenPaoDaiQiuRun");
  NetFrame(1);
  EXPECT_TRUE(Anim().GetBool("AnyDirForwardFastMove"));
  EXPECT_FALSE(Anim().GetBool("BenPaoDaiQiuRun"));
  EXPECT_TRUE(ballAnim->GetBool("XiaoSuiBuDaiQiu"));
  NetFrames(2, 10);  // its 0.1 s clip has ended
  EXPECT_EQ(Current(), R::XiaoSuiBuDaiQiu);
  EXPECT_GT(Position().z, 0.0f);

  // Released in its first step: the stand, still one step forward.
  ChangeAt(11, "BenPaoDaiQiuRun");
  hub.joystickDir = {};
  const float z = Position().z;
  NetFrame(11);
  EXPECT_EQ(Current(), R::ZhanLiYuBeiQiangQiu);
  EXPECT_NEAR(Position().z - z, 0.02f * 5.0f, 1e-4f);

  // The running dribble keeps the stick off while it lasts.
  ChangeAt(12, "BenPaoDaiQiu");
  ChangeAt(13, "CatchFootBallRun");
  NetFrame(12);
  EXPECT_FALSE(hub.joystickEnabled);
  NetFrame(13);
  EXPECT_FALSE(hub.joystickEnabled);
  ChangeAt(14, "Idle");
  NetFrame(14);
  EXPECT_TRUE(hub.joystickEnabled);

  // Stopping a catch hands the stick back and picks how to go on.
  auto& catching = dynamic_cast<SyncRoleStateCatchFootBallRun&>(*lead->m_fsm->m_RoleStateDic.at(R::CatchFootBallRun));
  hub.joystickEnabled = false;
  hub.joystickDir = {};
  catching.StopCatchFootBall();
  EXPECT_TRUE(hub.joystickEnabled);
  EXPECT_TRUE(catching.toStop);
  hub.joystickDir = {1, 0, 0};
  hub.speedTest = true;
  catching.StopCatchFootBall();
  EXPECT_TRUE(catching.toRun);
  EXPECT_NEAR(catching.toRunAngle.y, 90.0f, 1e-3f);
  EXPECT_FALSE(catching.toWalk);
}

TEST_F(SyncRoleStatesTest, ReceiverAndBallCallersTrapWhatComesWithinReach) {
  // Not registered: made as the scripts' own states would be.
  auto& fsm = *lead->m_fsm;
  fsm.m_RoleStateDic[R::QingZhu] = std::make_unique<SyncRoleStateCatcherGetBall>(&fsm);
  fsm.m_RoleStateDic[R::GiveMeFootBallStand] = std::make_unique<SyncRoleStateGiveMeFootBallStand>(&fsm);
  fsm.m_RoleStateDic[R::GiveMeFootBallWalk] = std::make_unique<SyncRoleStateGiveMeFootBallWalk>(&fsm);

  ball->GetGameObject()->GetTransform()->SetPosition({0, 0.4f, 0.4f});  // 0.57 away, 0.4 on the ground
  ChangeAt(1, "QingZhu");
  NetFrames(1, 2);
  EXPECT_EQ(Sent(), "");  // the receiver measures the full distance
  EXPECT_FALSE(hub.joystickEnabled);
  ball->GetGameObject()->GetTransform()->SetPosition({0, 0.3f, 0.4f});
  NetFrame(3);
  EXPECT_EQ(Sent(), "402");
  EXPECT_TRUE(hub.joystickEnabled);

  // The call for the ball: the stand becomes a walk on a moved stick; a ball exactly at
  // GetBallHigh is not trapped, one below it is.
  ball->toGroundDis = 0.2f;
  ChangeAt(4, "GiveMeFootBallStand");
  NetFrame(4);
  EXPECT_EQ(Anim().GetCurrentAnimatorStateInfo(1).name, "GiveMeFootBall");
  hub.joystickDir = {1, 0, 0};
  NetFrame(5);
  EXPECT_EQ(Current(), R::GiveMeFootBallWalk);
  NetFrame(6);
  EXPECT_EQ(Current(), R::GiveMeFootBallWalk);
  ball->toGroundDis = 0.1f;
  NetFrame(7);
  EXPECT_EQ(Current(), R::TingQiuRun);
}

TEST_F(SyncRoleStatesTest, PassesSetTheForceOfTheLocalHeroOnly) {
  ball->ShootDir = {0, 0, 1};
  struct Case {
    const char* state;
    float power;
    float force;  // factor for the power x "ShootPower" 120
  };
  int frame = 1;
  for (const Case c : {Case{"PassBall", 0.25f, 120}, Case{"PassBallToLeftOfLowerPower", 0.5f, 240},
                       Case{"NoTingQiuPassBall", 0.3f, 480}, Case{"PassBallToBackOfMediumPower", 0.75f, 360}}) {
    ASSERT_EQ(Run("PVPRoleManager.power = " + std::to_string(c.power)), "");
    Anim().SetSpeed(2.0f);
    ChangeAt(frame, c.state);
    NetFrame(frame++);
    EXPECT_TRUE(Anim().GetBool(c.state)) << c.state;
    EXPECT_EQ(ball->ShootHighPower, c.force) << c.state;
    EXPECT_TRUE(Logged("力度(0.00, 0.00, " + std::to_string(static_cast<int>(c.force)) + ".00)")) << c.state;
    ChangeAt(frame, "Idle");
    NetFrame(frame++);
    EXPECT_FALSE(Anim().GetBool(c.state)) << c.state;
    EXPECT_EQ(Anim().GetSpeed(), 1.0f);
  }
  // A remote pass only plays its bool.
  const RemoteHero remote = MakeRemote();
  ball->ShootHighPower = 7;
  remote.ctrl->m_fsm->ChangeState(R::PassBallToRight);
  EXPECT_TRUE(remote.ctrl->m_anim->GetBool("PassBallToRight"));
  EXPECT_EQ(ball->ShootHighPower, 7);
}

TEST_F(SyncRoleStatesTest, SidePassPicksItsMemberFromTheScripts) {
  struct Case {
    int side;
    float power;
    R member;
  };
  for (const Case c : {Case{1, 0.25f, R::PassBallToRightOfLowerPower}, Case{2, 0.5f, R::PassBallToRightOfMediumPower},
                       Case{1, 0.3f, R::PassBallToRight}, Case{0, 0.25f, R::PassBallToLeftOfLowerPower},
                       Case{-1, 0.5f, R::PassBallToLeftOfMediumPower}, Case{0, 1.0f, R::PassBallToLeft}})
    EXPECT_EQ(SyncRoleStatePassBallToSide::MemberFor(c.side, c.power), c.member) << c.side << " " << c.power;

  auto& fsm = *lead->m_fsm;
  fsm.m_RoleStateDic[R::QingZhu2] = std::make_unique<SyncRoleStatePassBallToSide>(&fsm);
  ChangeAt(1, "QingZhu2");
  NetFrame(1);
  EXPECT_TRUE(Anim().GetBool("PassBallToRightOfMediumPower"));
  NetFrames(2, 10);  // its clip has ended: back to play
  EXPECT_EQ(Current(), R::ZhanLiYuBeiQiangQiu);
  EXPECT_FALSE(Anim().GetBool("PassBallToRightOfMediumPower"));

  ASSERT_EQ(Run("PVPRoleManager.side = 'left'"), "");
  ChangeAt(11, "QingZhu2");
  NetFrame(11);
  EXPECT_TRUE(Logged("input string was not in a correct format: left"));
}

}  // namespace
}  // namespace FrameSync

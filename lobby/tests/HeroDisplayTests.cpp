/*
 * Drives a lobby hero model through its role state machine and checks the animator bools, the
 * current state and the script calls that follow. The first fixture builds the model and a script
 * table that records calls and answers the request for a dance. Its tests change state, then
 * mostly step frames until the machine moves on by itself. The second fixture reuses that hero but
 * switches it from a timeline track, whose clip name picks the state and whose offsets move the
 * bound object.
 */
#include <memory>
#include <string>

#include "framesync/roles/SyncCtrl.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/FSMAnimatorTrack.h"
#include "lobby/views/RoleCtrl.h"
#include "lobby/views/RoleStates.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/timeline/TimelineDirector.h"

namespace Lobby {
namespace {

using FrameSync::RoleState;

// Each of the machine's seven states plays a clip of kClip seconds (Default loops), reached by the
// bool of its name from any state and left for "Idle" when the bool goes off: what a hero model's
// controller offers.
constexpr float kClip = 0.2f;
std::shared_ptr<engine::AnimatorController> HeroController() {
  engine::AnimatorControllerLayer layer{.name = "Base Layer", .defaultState = "Idle"};
  engine::AnimatorController::Definition definition;
  layer.states.push_back({.name = "Idle", .motion = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true)});
  for (const char* name :
       {"Default", "RuChang", "RuChangIdle", "YanWu", "YinDaoDuiHua1", "YinDaoDuiHua2", "XingQiuYuanDaiJi"}) {
    // Default loops because the hero may stay in it for more than one clip length before it asks
    // for the dance.
    const bool loop = std::string_view(name) == "Default";
    layer.states.push_back({.name = name,
                            .motion = std::make_shared<engine::AnimationClip>(name, kClip, loop),
                            .transitions = {{.destination = "Idle",
                                             .conditions = {{.mode = engine::AnimatorConditionMode::IfNot,
                                                             .parameter = name}}}}});
    layer.anyStateTransitions.push_back(
        {.destination = name, .conditions = {{.mode = engine::AnimatorConditionMode::If, .parameter = name}}});
    definition.parameters.push_back({.name = name, .type = engine::AnimatorControllerParameterType::Bool});
  }
  definition.layers = {layer};
  return std::make_shared<engine::AnimatorController>("Hero", definition);
}

// A main-city hero (animator, RoleCtrl, two children) and the screen script that drives it: its
// PlayYanWu answers a show-off request with the dance, ShowMainCity notes the screen opening.
class HeroDisplay : public testing_support::LobbyScriptFixture {
 protected:
  HeroDisplay() {
    // A fixed seed makes what is drawn from engine::Random the same on each run.
    engine::Random::InitState(7);
    model = engine::GameObject::Create("Hero");
    // The model stays inactive until the animator, both children and RoleCtrl are in place. The
    // order of the children matters: RoleCtrl takes the second one as m_Parent.
    model->SetActive(false);
    anim = model->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(HeroController());
    engine::GameObject::Create("Mesh", model->GetTransform());
    engine::GameObject::Create("Parent", model->GetTransform());
    ctrl = model->AddComponent<RoleCtrl>();
    model->SetActive(true);
    SetGlobal("hero", ctrl);
    // PlayYanWu changes the state from inside the callback, so the machine leaves Default while
    // Default is still being stepped.
    Run(R"(
      UIMainCityCtrl = {}
      function UIMainCityCtrl.ShowMainCity() note('ShowMainCity') end
      function UIMainCityCtrl.PlayYanWu() note('PlayYanWu') hero.m_fsm:ChangeState(RoleState.YanWu) end
      function state() return hero.m_fsm.CurrRoleStateEnum end)");
  }
  RoleState Current() const { return ctrl->m_fsm->CurrRoleStateEnum(); }
  std::string Playing() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
  // Frames until the machine leaves `state` (at most `limit`).
  int FramesIn(RoleState state, int limit = 200) {
    int n = 0;
    // Gives 0 if the machine is already elsewhere and the limit itself if it never leaves, which
    // the waiting-pose check relies on.
    for (; n < limit && Current() == state; ++n) Frame();
    return n;
  }

  engine::GameObject* model = nullptr;
  engine::Animator* anim = nullptr;
  RoleCtrl* ctrl = nullptr;
};

// Until the first ChangeState the id is 0 and no state object is current, though all seven objects
// already sit in the dictionary.
TEST_F(HeroDisplay, CreationTakesTheAnimatorAndSecondChildAndStartsWithoutState) {
  EXPECT_EQ(ctrl->m_anim.Get(), anim);
  EXPECT_EQ(ctrl->m_Parent->GetGameObject()->GetName(), "Parent");
  EXPECT_EQ(Run("return state()"), "0");
  EXPECT_EQ(Run("return tostring(hero.m_fsm.m_CurrRoleState)"), "nil");
  EXPECT_EQ(Run("return hero.m_fsm.CurrRoleCtrl == hero"), "true");
  EXPECT_EQ(Run("local n = 0 for id, s in pairs(hero.m_fsm.m_RoleStateDic) do n = n + 1 end return n"), "7");
  EXPECT_EQ(Run("return hero.m_fsm:IsCanChangeXiaoSuiBuPaoPu()"), "false");
}

TEST_F(HeroDisplay, EntranceRunsItsClipThenGoesIdleAndOpensTheMainCityOnce) {
  Run("hero.m_fsm:ChangeState(RoleState.RuChang)");
  EXPECT_TRUE(anim->GetBool("RuChang"));
  EXPECT_EQ(Run("return hero.m_fsm:IsCanChangeXiaoSuiBuPaoPu()"), "false");
  const int frames = FramesIn(RoleState::RuChang);
  // The clip lasts 0.2 s, or 10 frames of 0.02 s, so the entrance may not end sooner.
  EXPECT_GE(frames, static_cast<int>(kClip / 0.02f));
  EXPECT_EQ(Current(), RoleState::Idle);
  EXPECT_FALSE(anim->GetBool("RuChang"));
  EXPECT_EQ(Seen(), "ShowMainCity");
  // Idle has no state object: the entrance is no longer stepped while its clip still shows.
  EXPECT_EQ(Run("return tostring(hero.m_fsm.m_CurrRoleState)"), "nil");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Seen(), "");
  EXPECT_EQ(Playing(), "Idle");
  EXPECT_EQ(Run("return hero.m_fsm:IsCanChangeXiaoSuiBuPaoPu()"), "true");
}

// The display avatar is the built-in resource named after the model; anything else there is none.
TEST_F(HeroDisplay, TheShowAvatarIsTheModelsBuiltInAvatarOrNone) {
  const char* path = "RoleMesh/Hero/ShowAvatar";
  EXPECT_EQ(ctrl->GetShowAvatar(), nullptr);
  EXPECT_EQ(Run("return hero:GetShowAvatar() == nil"), "true");
  // A resource of another type under the right path counts as no avatar.
  engine::Resources::Add(path, std::make_shared<engine::TextAsset>("ShowAvatar", "not an avatar"));
  EXPECT_EQ(ctrl->GetShowAvatar(), nullptr);
  auto avatar = std::make_shared<engine::Avatar>("ShowAvatar", true);
  engine::Resources::Add(path, avatar);
  EXPECT_EQ(ctrl->GetShowAvatar(), avatar);
  EXPECT_EQ(Run("local a = hero:GetShowAvatar() return a.name .. ' ' .. tostring(a.isHuman)"), "ShowAvatar true");
}

TEST_F(HeroDisplay, IdleAsksForTheDanceWhichReturnsToIdleAndCountsAgain) {
  Run("hero.m_fsm:ChangeState(RoleState.Default)");
  EXPECT_TRUE(anim->GetBool("Default"));
  const int idle = FramesIn(RoleState::Default);
  // One or two loops of the idle clip, then the screen's request starts the dance.
  EXPECT_GE(idle, static_cast<int>(kClip / 0.02f));
  // With the check above this allows 10 to 30 frames: at least one clip length, and at most one
  // more than the two loops.
  EXPECT_LE(idle, static_cast<int>(3 * kClip / 0.02f));
  EXPECT_EQ(Seen(), "PlayYanWu");
  EXPECT_EQ(Current(), RoleState::YanWu);
  EXPECT_FALSE(anim->GetBool("Default"));
  EXPECT_TRUE(anim->GetBool("YanWu"));
  FramesIn(RoleState::YanWu);
  EXPECT_EQ(Current(), RoleState::Default);
  EXPECT_FALSE(anim->GetBool("YanWu"));
  // The dance has put the hero back into Default, where the request mark must start at 0 again; an
  // old mark would delay the next request.
  const auto* fresh = dynamic_cast<RoleStateDefault*>(ctrl->m_fsm->CurrRoleState());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->m_Count, 0.0f);
  // And it asks again.
  FramesIn(RoleState::Default);
  EXPECT_EQ(Seen(), "PlayYanWu");
}

TEST_F(HeroDisplay, GuideDialoguesPlayOnceThenGoIdle) {
  for (const char* dialogue : {"YinDaoDuiHua1", "YinDaoDuiHua2"}) {
    SCOPED_TRACE(dialogue);
    Run(std::string("hero.m_fsm:ChangeState(RoleState.") + dialogue + ")");
    EXPECT_TRUE(anim->GetBool(dialogue));
    // The clip, the animator bool and the RoleState share one name, so a single string serves all
    // three.
    FramesIn(*FrameSync::ParseRoleState(dialogue));
    EXPECT_EQ(Current(), RoleState::Idle);
    EXPECT_FALSE(anim->GetBool(dialogue));
    // The machine moves to Idle first; the animator needs another step to follow the cleared bool.
    Frame();
    EXPECT_EQ(Playing(), "Idle");
  }
  // The waiting poses only hold.
  Run("hero.m_fsm:ChangeState(RoleState.XingQiuYuanDaiJi)");
  // Thirty frames are 0.6 s, three times the clip, so a state that ended with its clip would be
  // caught.
  EXPECT_EQ(FramesIn(RoleState::XingQiuYuanDaiJi, 30), 30);
  EXPECT_EQ(Playing(), "XingQiuYuanDaiJi");
  EXPECT_EQ(Seen(), "");
}

TEST_F(HeroDisplay, AnIdWithoutStateObjectLeavesNoStateStepping) {
  Run("hero.m_fsm:ChangeState(RoleState.Default)");
  Run("hero.m_fsm:ChangeState(RoleState.Idle)");
  EXPECT_FALSE(anim->GetBool("Default"));
  EXPECT_EQ(Run("return state()"), "2");
  EXPECT_EQ(ctrl->m_fsm->CurrRoleState(), nullptr);
  // The animator still shows the idle clip for a moment; nothing asks for the dance from it.
  anim->Play("Default", 0, 5.0f);
  Run("hero:Update() hero.m_fsm:OnUpdate()");
  EXPECT_EQ(Seen(), "");
  // Any other id is taken as it is.
  Run("hero.m_fsm:ChangeState(RoleState.ZhanLiYuBeiQiangQiu)");
  EXPECT_EQ(Current(), RoleState::ZhanLiYuBeiQiangQiu);
  EXPECT_EQ(Run("return hero.m_fsm:IsCanChangeXiaoSuiBuPaoPu()"), "true");
}

TEST_F(HeroDisplay, IdleRequestMarkGrowsByTheClipTimeAndReRequestingKeepsIt) {
  ctrl->SetEnabled(false);  // stepped by hand below
  anim->SetEnabled(false);
  ctrl->m_fsm->ChangeState(RoleState::Default);
  auto& idle = dynamic_cast<RoleStateDefault&>(*ctrl->m_fsm->CurrRoleState());
  idle.m_AddCount = 1;
  // The numbers follow from a request falling due once the play time passes m_Count plus
  // m_AddCount, after which the time is added to m_Count. With mark 0 and count 1, 0.5 does
  // nothing and 1.2 asks, leaving 1.2. With count 2 the limit is 3.2, so 3.1 does nothing and 3.4
  // asks, leaving 1.2 + 3.4 = 4.6.
  const struct {
    float time;
    float addCount;  // set before the step
    const char* asked;
    float mark;
  } steps[] = {{0.5f, 1, "", 0}, {1.2f, 1, "PlayYanWu", 1.2f}, {3.1f, 2, "", 1.2f}, {3.4f, 2, "PlayYanWu", 4.6f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.time);
    idle.m_AddCount = step.addCount;
    anim->Play("Default", 0, step.time);
    // This PlayYanWu only notes the call and leaves the state alone, so the same Default object,
    // and the reference to it, last through all the steps.
    Run("UIMainCityCtrl.PlayYanWu = function() note('PlayYanWu') end hero:Update()");
    EXPECT_EQ(Seen(), step.asked);
    EXPECT_FLOAT_EQ(idle.m_Count, step.mark);
  }
  Run("hero.m_fsm:ChangeState(RoleState.Default)");  // already current: no exit, no enter
  // Entering Default anew would have set the mark back to 0.
  EXPECT_FLOAT_EQ(idle.m_Count, 4.6f);
}

// A director on the scene playing one FSMAnimatorTrack bound to `hero`.
class FSMAnimatorTrackTest : public HeroDisplay {
 protected:
  FSMAnimatorTrackTest() {
    director = engine::GameObject::Create("Director")->AddComponent<timeline::TimelineDirector>();
    asset = std::make_shared<timeline::TimelineAsset>("Hero");
  }
  // Adds a track to the current asset with one clip from 0 to 1 s. A test that wants a new asset
  // must assign it before calling this, since PlayOn plays whatever the member holds.
  FSMAnimatorTrack& Track(const std::string& clipName, ClipOffects offsets = {}) {
    auto& track = asset->CreateTrack<FSMAnimatorTrack>("Hero");
    auto clip = std::make_shared<FSMAnimatorTrackAsset>();
    clip->animationClip = std::make_shared<engine::AnimationClip>(clipName, 1.0f);
    clip->clipOffects = offsets;
    track.CreateClip(clip, 0, 1);
    return track;
  }
  void PlayOn(FSMAnimatorTrack& track, engine::GameObject* bound) {
    director->SetPlayableAsset(asset);
    director->SetGenericBinding(&track, bound);
    // Play evaluates the first frame itself: the tests check state and position right after it,
    // without stepping. The asset and the binding must therefore be set first.
    director->Play();
  }
  timeline::TimelineDirector* director = nullptr;
  std::shared_ptr<timeline::TimelineAsset> asset;
};

TEST_F(FSMAnimatorTrackTest, AClipSwitchesTheLobbyHeroInItsFirstFrameAndMovesItEachPlay) {
  auto& track = Track("YanWu", {.position = {1, 0, 2}, .rotation = {0, 30, 0}});
  PlayOn(track, model);
  EXPECT_EQ(Current(), RoleState::YanWu);
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (engine::Vector3{1, 0, 2}));
  EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 30.0f, 1e-3f);
  director->Stop();
  ctrl->m_fsm->ChangeState(RoleState::Idle);
  director->Play();  // the offsets again, on top
  EXPECT_EQ(Current(), RoleState::YanWu);
  // Offsets are added to the current pose, not set: 1 + 1 = 2, 2 + 2 = 4, and 30 + 30 = 60
  // degrees.
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (engine::Vector3{2, 0, 4}));
  EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 60.0f, 1e-3f);
}

TEST_F(FSMAnimatorTrackTest, AFrameSyncHeroIsSwitchedThroughItsOwnMachine) {
  // With both controls on one object the track picks the frame-sync machine, and RoleCtrl's own
  // machine stays at None.
  auto* ctrlBase = model->AddComponent<FrameSync::SyncCtrl>();
  ctrlBase->m_fsm = std::make_shared<FrameSync::SyncRoleFSMMgr>(ctrlBase);
  PlayOn(Track("XingQiuYuanDaiJi"), model);
  EXPECT_EQ(ctrlBase->m_fsm->CurrRoleStateEnum(), RoleState::XingQiuYuanDaiJi);
  EXPECT_EQ(Current(), RoleState::None);
}

TEST_F(FSMAnimatorTrackTest, AClipNamingNoStateOrAHeroWithoutMachineIsLoggedAndChangesNoState) {
  PlayOn(Track("Wave"), model);
  EXPECT_TRUE(Logged("\"Wave\" names no RoleState"));
  EXPECT_EQ(Current(), RoleState::None);

  auto* prop = engine::GameObject::Create("Prop");
  // A new asset keeps the earlier "Wave" track out of this play.
  asset = std::make_shared<timeline::TimelineAsset>("Prop");
  PlayOn(Track("YanWu", {.position = {0, 1, 0}}), prop);
  // The message reports that no state machine was found; the offset is still applied, so the prop
  // moves up by 1.
  EXPECT_TRUE(Logged("FSM动画状态机无法找到，无法播放FSM动画"));
  EXPECT_EQ(prop->GetTransform()->LocalPosition(), (engine::Vector3{0, 1, 0}));
  EXPECT_EQ(Current(), RoleState::None);
}

}  // namespace
}  // namespace Lobby

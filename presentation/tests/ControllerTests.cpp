/*
 * Drives timeline components through simulated frames and checks what they do to engine animators,
 * UI text and Lua tables. Where a component calls into scripts, the test first defines the Lua
 * functions it will call, then lets frames or direct calls trigger them, and last reads counters
 * or logs back through Run. Run turns the first script result into text, so a set-up chunk that
 * returns nothing must give an empty string, while a failing chunk gives text starting with
 * "error: ". Frame lengths are picked so that elapsed time lands on known points.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/ui/Graphic.h"
#include "presentation/tests/ScriptFixture.h"
#include "presentation/timeline/BaiBuChuanYang1.h"
#include "presentation/timeline/CallLuaFunctionEffect.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"
#include "presentation/timeline/TipTimeline.h"

namespace Presentation {
namespace {

using engine::GameObject;
using Types = DyncmalAnimationClipAssetManager::Types;

struct CutSceneControllerTest : testing_support::ScriptFixture {};

// Covers the two override slots, Role and Football. A swap names the original clip, then a
// replacement from the list of the same kind in animationAssetClip, and a lookup by the original
// name returns whatever now plays in its place.
TEST_F(CutSceneControllerTest, ClipOverridesSwapRoleAndBallClipsOnceInitialised) {
  auto* manager = GameObject::Create("Hero")->AddComponent<DyncmalAnimationClipAssetManager>();
  auto* roleAnimator = manager->GetGameObject()->AddComponent<engine::Animator>();
  roleAnimator->SetRuntimeAnimatorController(testing_support::ControllerWithClips({"Idle", "FancyFootBall"}));
  auto* ballAnimator = GameObject::Create("Ball")->AddComponent<engine::Animator>();
  ballAnimator->SetRuntimeAnimatorController(
      testing_support::ControllerWithClips({"FancyFootBall", "FancyFootBall2"}));
  const auto clip = [](const char* name) { return std::make_shared<engine::AnimationClip>(name, 1.0f); };
  manager->animationAssetClip = {
      {Types::Role, {clip("Fancy_01"), clip("Fancy_02")}},
      {Types::Football, {clip("Football_Fancy_01_0"), clip("Football_Fancy_01_1")}}};

  // Before Init the slot answers none and takes nothing.
  EXPECT_EQ(manager->GetAnimationClipInRuntime("FancyFootBall", Types::Role), nullptr);
  // Made early on purpose: the lookup after Init still answers "FancyFootBall", which shows that
  // this request was dropped and not queued for later.
  manager->SetAnimationClipInRuntime("FancyFootBall", "Fancy_02", Types::Role);

  manager->Init(roleAnimator, Types::Role);
  manager->Init(ballAnimator, Types::Football);
  EXPECT_EQ(manager->GetAnimationClipInRuntime("FancyFootBall", Types::Role)->GetName(), "FancyFootBall");
  manager->SetAnimationClipInRuntime("FancyFootBall", "Fancy_02", Types::Role);
  manager->SetAnimationClipInRuntime("FancyFootBall2", "Football_Fancy_01_1", Types::Football);
  // An unknown replacement name leaves the slot as it was, so "Idle" still resolves to itself
  // below.
  manager->SetAnimationClipInRuntime("Idle", "NoSuchClip", Types::Role);
  EXPECT_EQ(manager->GetAnimationClipInRuntime("FancyFootBall", Types::Role)->GetName(), "Fancy_02");
  EXPECT_EQ(manager->GetAnimationClipInRuntime("FancyFootBall2", Types::Football)->GetName(),
            "Football_Fancy_01_1");
  EXPECT_EQ(manager->GetAnimationClipInRuntime("Idle", Types::Role)->GetName(), "Idle");
  // Init must have put the override controller on the animator itself; otherwise the swaps would
  // change only the manager's own records.
  EXPECT_EQ(roleAnimator->GetRuntimeAnimatorController(), manager->overrideController[0]);

  // Sent twice to show that a repeated command is stored once: the list size stays 1.
  manager->SendCommand("TestFancy02_0");
  manager->SendCommand("TestFancy02_0");
  EXPECT_FALSE(manager->GetCommand("TestFancy03_1"));
  EXPECT_TRUE(manager->GetCommand("TestFancy02_0"));
  EXPECT_EQ(manager->commandList.size(), 1u);
  manager->ClearCommand();
  EXPECT_FALSE(manager->GetCommand("TestFancy02_0"));
}

// Follows one tip from hidden, through the wait and the fade, to closing. The steps of 0.25 s are
// exact in binary, so twelve of them add up to exactly 3 s and the threshold is met without
// rounding error.
TEST_F(CutSceneControllerTest, TipShowsAfterTheWaitAndClosesTheCutSceneThroughTheScripts) {
  ASSERT_EQ(Run("TimelineManager = { closed = 0 } function TimelineManager.CloseTimelineByNewRole() "
                "TimelineManager.closed = TimelineManager.closed + 1 end"),
            "");
  GameObject* scene = GameObject::Create("NewRole");
  // The object stays inactive while it is built, so tipText is already set when activation starts
  // the component.
  scene->SetActive(false);
  auto* tip = GameObject::Create("Tip", scene->GetTransform())->AddComponent<ui::Text>();
  auto* timeline = scene->AddComponent<NewRoleTimeline>();
  timeline->tipText = tip;
  scene->SetActive(true);
  Frames(1, 0.25f);
  EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
  timeline->CallLua();  // too early: nothing
  EXPECT_EQ(Run("return TimelineManager.closed"), "0");
  Frames(10, 0.25f);  // 2.75 s
  EXPECT_FALSE(timeline->showTip);
  Frames(1, 0.25f);  // 3 s
  EXPECT_TRUE(timeline->showTip);
  EXPECT_TRUE(tip->GetGameObject()->ActiveSelf());
  // One second of the 1.5 s fade has passed; a linear fade would stand near 0.33, and the wide
  // bounds leave room for easing.
  Frames(4, 0.25f);  // fading out over 1.5 s from the show
  EXPECT_LT(tip->GetColor().a, 0.9f);
  EXPECT_GT(tip->GetColor().a, 0.1f);
  // The same call that did nothing before the tip now reaches the script once, hides the tip and
  // sets the timer back to 0.
  timeline->CallLua();
  EXPECT_EQ(Run("return TimelineManager.closed"), "1");
  EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(timeline->nowTime, 0);
}

// The script function returns a table whose entries serve as lifecycle callbacks. The keys must
// match the spelling the component looks up, "Strat" included, because each stub logs the key it
// was stored under.
TEST_F(CutSceneControllerTest, SpecialShotObjectRunsItsLifecycleInAScriptTable) {
  ASSERT_EQ(Run(R"(
    calls = {}
    TimelineManager = {}
    function TimelineManager.BaiBuChuanYang()
      local t = {}
      for _, name in ipairs({"Strat", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) do
        t[name] = function() calls[#calls + 1] = name end
      end
      return t
    end)"),
            "");
  GameObject* shot = GameObject::Create("Shot");
  shot->AddComponent<BaiBuChuanYang1>();
  Frames(1);
  // The expected log holds a single Update and LateUpdate, so the frame after this call must run
  // only the disable and destroy callbacks.
  engine::Object::Destroy(shot);
  Frames(1);
  EXPECT_EQ(Run("return table.concat(calls, ',')"), "Strat,Update,LateUpdate,OnDisable,OnDestroy");

  // Without the script function there is no table, and nothing is called.
  ASSERT_EQ(Run("TimelineManager.BaiBuChuanYang = nil calls = {}"), "");
  // The log was emptied in the chunk above, so a count of 0 speaks for this second object alone.
  GameObject::Create("Shot2")->AddComponent<BaiBuChuanYang1>();
  Frames(1);
  EXPECT_EQ(Run("return #calls"), "0");
}

// The stubs log "module.function" for every call, which lets one string check both the targets and
// their order.
TEST_F(CutSceneControllerTest, RewardEventsCallTheScriptsAndStepTheIdleCycle) {
  ASSERT_EQ(Run(R"(
    log = {}
    local function module(name, ...)
      local m = {}
      for _, f in ipairs({...}) do m[f] = function() log[#log + 1] = name .. "." .. f end end
      _G[name] = m
    end
    module("UIGetRewardOpenBox", "PlayEffect", "ShowItemInfo", "PlayOpenOverEffect", "PlaySecondOpeningEffect",
           "PlayTimelineByNewRole")
    module("UITreasureBoxCtrl", "PlayEffect1", "PlayEffect2")
    module("UIGetRewardCtrl", "SetJump"))"),
            "");
  GameObject* box = GameObject::Create("Box");
  auto* animator = box->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(
      testing_support::ControllerWithClips({"IsIdle1", "IsIdle3", "IsIdle4"}));
  auto* effect = box->AddComponent<CallLuaFunctionEffect>();
  // Eight event names go in, and the last matches no operation. The log still has eight entries,
  // because one of the seven known events makes two script calls.
  for (const char* event : {"PlayEffect", "ShowItemInfo", "PlaySecondOpeningEffect", "PlayBox1Effect",
                            "PlayBox2Effect", "JumpAni", "PlayTimelineByNewRole", "NotAnOperation"})
    effect->OnAnimationEvent({.functionName = event});
  EXPECT_EQ(
      Run("return table.concat(log, ' ')"),
      "UIGetRewardOpenBox.PlayEffect UIGetRewardOpenBox.ShowItemInfo UIGetRewardOpenBox.PlayOpenOverEffect "
      "UIGetRewardOpenBox.PlaySecondOpeningEffect UITreasureBoxCtrl.PlayEffect1 "
      "UITreasureBoxCtrl.PlayEffect2 "
      "UIGetRewardCtrl.SetJump UIGetRewardOpenBox.PlayTimelineByNewRole");

  // Five steps from the start select idle 1, 3, 4, 3, 4.
  struct Step {
    bool idle1, idle3, idle4;
  };
  const Step expected[] = {{true, false, false},
                           {false, true, false},
                           {false, false, true},
                           {false, true, false},
                           {false, false, true}};
  // The cycle starts with idle 1 and then alternates between 3 and 4 without returning to 1.
  for (const Step& step : expected) {
    effect->ChangeState();
    EXPECT_EQ(animator->GetBool("IsIdle1"), step.idle1);
    // On the first step only IsIdle1 is checked; the other two flags are compared from the second
    // step on.
    if (!step.idle1) {
      EXPECT_EQ(animator->GetBool("IsIdle3"), step.idle3);
      EXPECT_EQ(animator->GetBool("IsIdle4"), step.idle4);
    }
  }
}

}  // namespace
}  // namespace Presentation

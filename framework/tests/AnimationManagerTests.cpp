#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/facade/ManagerName.h"
#include "framework/tests/ScriptUiFixture.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace Corvane {
namespace {

// A treasure box armature ("open" half a second, "idle" a second) and a skeleton UI element with the
// same animations; both managers under their keys. Frames are a quarter of a second.
class AnimationManagers : public testing_support::ScriptUiFixture {
 protected:
  AnimationManagers() {
    animations = AppFacade::Instance().AddManager<AnimationManager>(ManagerName::Animation);
    skeletons = AppFacade::Instance().AddManager<SkeletonAnimManager>(ManagerName::SkeletonAnimMgr);
    auto set = std::make_shared<skeletal2d::AnimationSet>(
        "Box", std::vector<skeletal2d::AnimationData>{{"open", 0.5f}, {"idle", 1.0f}});
    box = engine::GameObject::Create("Box");
    armature = box->AddComponent<skeletal2d::ArmatureComponent>();
    armature->SetAnimations(set);
    skeleton = ui::CreateUIObject("Chest", root)->AddComponent<skeletal2d::SkeletonGraphic>();
    skeleton->SetSkeletonData(set);
    SetGlobal("box", box);
    SetGlobal("chest", skeleton);
    Run("got = {} function note(s) got[#got + 1] = s end function seen() local s = table.concat(got, ',') got = {} "
        "return s end anim = LuaHelper.GetAnimationManager() skel = LuaHelper.GetSkeletonMgr()");
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(0.25f);
  }
  [[nodiscard]] std::string Playing() const {
    for (const auto& state : armature->States())
      if (state->IsPlaying()) return state->name;
    return "";
  }

  AnimationManager* animations = nullptr;
  SkeletonAnimManager* skeletons = nullptr;
  engine::GameObject* box = nullptr;
  skeletal2d::ArmatureComponent* armature = nullptr;
  skeletal2d::SkeletonGraphic* skeleton = nullptr;
};

TEST_F(AnimationManagers, PlayAnimCallsItsFunctionAtTheFirstCompletionOnly) {
  Run("anim:PlayAnim(box, 'open', 1, function() note('opened') end)");
  Steps(3);
  EXPECT_EQ(Run("return seen()"), "opened");
  EXPECT_EQ(armature->complete.Size(), 0u);  // the listener removed itself
  Run("anim:PlayAnim(box, 'open', 1, nil)");
  Steps(3);
  EXPECT_EQ(Run("return seen()"), "");
  EXPECT_EQ(armature->LastAnimationName(), "open");

  Run("anim:PlayAnim(chest.gameObject, 'open', 1, nil)");
  EXPECT_TRUE(Logged("AnimationManager.PlayAnim: Chest has no armature"));
}

TEST_F(AnimationManagers, ChangeAnimPlaysOnceThenLoopsTheNextUntilStopped) {
  Run("anim:ChangeAnim(box, 'open', 'idle', AnimationType.Armature)");
  EXPECT_EQ(Playing(), "open");
  Steps(3);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_EQ(animations->FindHandler(box), nullptr);  // done: StopAnim finds nothing
  Run("anim:StopAnim(box)");
  Steps(8);
  EXPECT_EQ(Playing(), "idle");

  // Stopped while the first plays: the second never starts.
  Run("anim:ChangeAnim(box, 'open', 'idle', AnimationType.Armature)");
  Steps(1);
  Run("anim:StopAnim(box)");
  Steps(4);
  EXPECT_EQ(Playing(), "");

  // One animation loops; another type stops the handler and plays nothing.
  Run("anim:ChangeAnim(box, 'idle', nil, AnimationType.Armature)");
  Steps(8);
  EXPECT_EQ(Playing(), "idle");
  ASSERT_NE(animations->FindHandler(box), nullptr);
  Run("anim:ChangeAnim(box, 'open', nil, 1)");
  EXPECT_EQ(Playing(), "");
  EXPECT_EQ(animations->FindHandler(box), nullptr);

  // Remove forgets the handler at the end of the frame and leaves the animation playing.
  Run("anim:ChangeAnim(box, 'idle', nil, AnimationType.Armature) anim:Remove(box)");
  ASSERT_NE(animations->FindHandler(box), nullptr);
  Steps(1);
  EXPECT_EQ(animations->FindHandler(box), nullptr);
  EXPECT_EQ(Playing(), "idle");
}

TEST_F(AnimationManagers, SkeletonCompletionCallbacksEachFireOnceEvenWhenTheyOverlap) {
  Run("skel:PlayAnim(chest, 0, 'idle', true, 2.0)");
  EXPECT_FLOAT_EQ(skeleton->timeScale, 2.0f);
  ASSERT_NE(skeleton->GetAnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->Animation(), "idle");

  // Two calls before either completes: each callback fires once and unsubscribes itself.
  Run("skel:PlayAnim(chest, function() note('first') end, 0, 'open', false, 1.0) "
      "skel:PlayAnim(chest, function() note('second') end, 1, 'idle', false, 1.0)");
  Steps(8);
  EXPECT_EQ(Run("return seen()"), "first,second");
  EXPECT_EQ(skeleton->GetAnimationState().complete.Size(), 0u);

  Run("skel:QueuePlayAni(chest, function() note('start') end, function() note('end') end, 0, 'idle', false, 1.0, 0)");
  Steps(8);
  EXPECT_EQ(Run("return seen()"), "start,end");

  // StopAnim clears the skeleton and tells the scripts every time, playing or not.
  Run("SkeletonManager = {} function SkeletonManager.Recover() note('recover') end "
      "skel:StopAnim(chest, 0, 0.2) skel:StopAnim(chest, 0, 0.2)");
  EXPECT_EQ(Run("return seen()"), "recover,recover");
  EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace Corvane

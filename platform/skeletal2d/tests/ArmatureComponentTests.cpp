/*
 * Steps an engine holding one ArmatureComponent and checks play counts, fades, completion events
 * and data loading. Time moves only through Steps, 0.25 s at a time by default, so the expected
 * values follow from the clip lengths set in the fixture: 1 s, 0.5 s and 0. The fixture's own
 * listener collects the name of each completed animation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/skeletal2d/ArmatureComponent.h"

namespace skeletal2d {
namespace {

using ::testing::HasSubstr;

class ArmatureComponentTest : public ::testing::Test {
 protected:
  ArmatureComponentTest() {
    armature->SetAnimations(std::make_shared<AnimationSet>(
        "Box", std::vector<AnimationData>{{"idle", 1.0f}, {"open", 0.5f}, {"flash", 0.0f}}));
    armature->complete.Add([this](const std::string& name) { completed.push_back(name); });
  }
  void Steps(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }

  // Members initialise in this order, so the engine exists before the object is created in it.
  engine::Engine engine;
  ArmatureComponent* armature = engine::GameObject::Create("Box")->AddComponent<ArmatureComponent>();
  std::vector<std::string> completed;
};

TEST_F(ArmatureComponentTest, PlaysItsLoopsThenCompletesOnceAndHolds) {
  const ArmatureAnimationState* open = armature->Play("open", 2);
  ASSERT_NE(open, nullptr);
  // 0.75 s covers one full play of the 0.5 s "open" and half of the second, so nothing has
  // completed yet.
  Steps(3);
  EXPECT_EQ(open->currentPlayTimes, 1);
  EXPECT_TRUE(armature->IsPlaying());
  EXPECT_TRUE(completed.empty());
  Steps(1);
  EXPECT_EQ(completed, std::vector<std::string>{"open"});
  EXPECT_TRUE(open->completed);
  EXPECT_EQ(open->currentPlayTimes, 2);
  // currentTime runs on across the plays, 2 x 0.5 s, and does not wrap at each loop.
  EXPECT_FLOAT_EQ(open->currentTime, 1.0f);
  EXPECT_FALSE(armature->IsPlaying());
  Steps(8);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_EQ(armature->LastAnimationName(), "open");

  // Without end (0 or -1), counting loops; a zero-length one-shot completes at once.
  const ArmatureAnimationState* idle = armature->Play("idle", -1);
  // 3.25 s holds three whole loops of the 1 s "idle"; an endless animation counts them but raises
  // no completion.
  Steps(13);
  EXPECT_EQ(idle->currentPlayTimes, 3);
  EXPECT_EQ(completed.size(), 1u);
  armature->Play("flash", 3);
  Steps(1);
  EXPECT_EQ(completed.back(), "flash");
}

TEST_F(ArmatureComponentTest, FadeInCrossFadesItsLayerAndGroup) {
  armature->Play("idle");
  armature->FadeIn("open", -1.0f, 1, 1);  // another layer, default fade 0: both stay
  ASSERT_EQ(armature->States().size(), 2u);

  // Layer 1 already holds "open", so that one fades out over the same 0.5 s while "idle" on layer
  // 0 is left alone. One step is half the fade, hence both weights at 0.5.
  const ArmatureAnimationState* faded = armature->FadeIn("idle", 0.5f, 0, 1);
  ASSERT_NE(faded, nullptr);
  EXPECT_FLOAT_EQ(faded->weight, 0.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(faded->weight, 0.5f);
  EXPECT_FLOAT_EQ(armature->States()[1]->weight, 0.5f);  // "open" on layer 1, fading out
  EXPECT_TRUE(armature->States()[1]->fadingOut);
  // "open" would reach its 0.5 s end in this very step, but its fade ends here too and the state
  // is dropped without a completion.
  Steps(1);
  ASSERT_EQ(armature->States().size(), 2u);  // layer 0 "idle" and the new one
  EXPECT_FLOAT_EQ(faded->weight, 1.0f);
  EXPECT_TRUE(completed.empty());  // faded out before it could complete

  armature->Play("open");  // every other state stops at once
  ASSERT_EQ(armature->States().size(), 1u);
  EXPECT_EQ(armature->LastAnimationState()->name, "open");
}

TEST_F(ArmatureComponentTest, CompleteListenerCanRemoveItselfAndPlayTheNextAnimation) {
  int calls = 0;
  CallbackList<const std::string&>::Id id = 0;
  // The fixture's listener was added first, so the finished name is recorded before this one
  // starts "open".
  id = armature->complete.Add([&](const std::string&) {
    ++calls;
    armature->complete.Remove(id);
    armature->Play("open", 1);
  });
  armature->Play("idle", 1);
  Steps(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(armature->LastAnimationName(), "open");
  // "open" ends within these 0.5 s. The count stays at 1 because the listener removed itself on
  // its first call.
  Steps(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completed, (std::vector<std::string>{"idle", "open"}));

  // Stopped before its end: no completion.
  armature->Play("idle", 1);
  // Halfway through "idle"; the four steps after Stop would carry it past its 1 s end if it were
  // still playing.
  Steps(2);
  armature->Stop("idle");
  Steps(4);
  EXPECT_EQ(completed.size(), 2u);
  EXPECT_EQ(armature->LastAnimationState(), nullptr);
}

TEST_F(ArmatureComponentTest, UnknownAnimationsAreLoggedAndDataComesFromResources) {
  engine::testing_support::LogCapture capture;
  EXPECT_EQ(armature->Play("dance"), nullptr);
  EXPECT_THAT(capture.Text(), HasSubstr("armature \"Box\" has no animation \"dance\""));

  engine::Resources::Add("Anim/Coin", std::make_shared<AnimationSet>("Coin", std::vector<AnimationData>{{"spin", 2.0f}}));
  armature->ReadProperties({{"animations", "Anim/Coin"}, {"timeScale", "2"}});
  const ArmatureAnimationState* spin = armature->Play("spin", 1);
  ASSERT_NE(spin, nullptr);
  Steps(4);  // 1 s at double speed
  EXPECT_EQ(completed, std::vector<std::string>{"spin"});
  // A failed load replaces the earlier set with null instead of keeping it, so "spin" can no
  // longer be played.
  armature->ReadProperties({{"animations", "Anim/Missing"}});
  EXPECT_THAT(capture.Text(), HasSubstr("no skeletal animations at \"Anim/Missing\""));
  EXPECT_EQ(armature->Animations(), nullptr);
  EXPECT_EQ(armature->Play("spin"), nullptr);
}

}  // namespace
}  // namespace skeletal2d

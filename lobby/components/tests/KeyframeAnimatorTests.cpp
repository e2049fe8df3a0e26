/*
 * Steps the keyframe animation components by hand and checks what they write to transforms,
 * rectangles and graphics. A phase holds a start value, an end value, a duration and a curve; a
 * tick advances the time by the chosen clock, reads the curve at that time and blends from start
 * to end by the result. Past its duration a phase gives way to the next, and after the last one
 * the animation ends its cycle and stops or loops. Tests that build phases in code first set them
 * while the object is inactive, so the first step both starts the animation and ticks it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lobby/components/EZComponentTypes.h"
#include "lobby/components/EZGraphicColorAnimation.h"
#include "lobby/components/EZRectTransformAnimation.h"
#include "lobby/components/EZTransformAnimation.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"

namespace EZComponent::EZAnimation {
namespace {

using engine::AnimationCurve;

// Builds a phase that changes position alone. The curve's keys are in seconds, not in a 0 to 1
// fraction, so its last key must sit at the duration for the motion to fill the phase: with 2
// seconds, time 0.5 reads 0.25.
TransformPhase Move(Vector3 from, Vector3 to, float seconds) {
  TransformPhase phase;
  phase.SetStartValue({from, {}, {1, 1, 1}});
  phase.SetEndValue({to, {}, {1, 1, 1}});
  phase.SetDuration(seconds);
  phase.SetCurve(AnimationCurve::Linear(0, 0, seconds, 1));
  return phase;
}

class EZTransformAnimationTest : public ::testing::Test {
 protected:
  EZTransformAnimationTest() {
    object = engine::GameObject::Create("Star");
    object->SetActive(false);  // set up before its first frame
    animation = object->AddComponent<EZTransformAnimation>();
    // Only position is driven by default here; a test that needs rotation or scale sets those
    // drivers itself.
    animation->SetPositionDriver({true, true, true});
    animation->onAnimationEndEvent.AddListener([this] { ++ends; });
  }
  [[nodiscard]] Vector3 Position() const { return object->GetTransform()->LocalPosition(); }

  engine::Engine engine;
  engine::GameObject* object = nullptr;
  EZTransformAnimation* animation = nullptr;
  int ends = 0;
};

TEST_F(EZTransformAnimationTest, AZeroLengthPhaseAppliesItsEndAtOnceAndEnds) {
  animation->SetPhaseList({Move({0, 0, 0}, {5, 0, 0}, 0)});
  object->SetActive(true);
  engine.Step(0.02f);  // first frame: started, then its first tick
  EXPECT_EQ(Position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(animation->status(), Status::Stopped);
  // Stopping resets the time and the curve value but not the transform, which keeps the end
  // position checked above.
  EXPECT_EQ(animation->frameValue(), 0.0f);
  EXPECT_EQ(animation->time(), 0.0f);
  ASSERT_NE(animation->currentPhase(), nullptr);  // stopped on the first phase

  animation->SetLoop(true);
  animation->StartPhase(0);
  // Each step finishes one zero-length cycle and no more, so two steps raise the count from 1 to 3
  // instead of looping endlessly within a frame.
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(ends, 3);  // once per cycle
  EXPECT_EQ(animation->status(), Status::Running);
}

TEST_F(EZTransformAnimationTest, PhasesEndOnTheFirstTickPastTheirDuration) {
  animation->SetPhaseList({Move({0, 0, 0}, {30, 0, 0}, 1), Move({0, 10, 0}, {0, 20, 0}, 0.5f)});
  object->SetActive(true);
  const float dt = 1.0f / 30.0f;
  float elapsed = 0;
  int frames = 0;
  // Thirty steps of 1/30 s add up to about 1, and float rounding decides whether the sum is
  // already past it. The loop therefore runs until the index changes and allows 31 frames instead
  // of expecting an exact number.
  while (animation->currentIndex() == 0) {
    engine.Step(dt);
    elapsed += dt;
    ++frames;
    if (animation->currentIndex() == 0) {
      EXPECT_LE(elapsed, 1.0f);
      EXPECT_NEAR(Position().x, 30.0f * elapsed, 1e-3f);
    }
  }
  EXPECT_GT(elapsed, 1.0f);
  EXPECT_LE(frames, 31);
  EXPECT_EQ(Position(), (Vector3{30, 0, 0}));  // the curve past its last key: the end value
  EXPECT_EQ(animation->time(), 0.0f);          // the time beyond is dropped
  engine.Step(dt);                             // the next phase's first update
  // One tick into the second phase: 10 + 10 * (1/30) / 0.5 is about 10.67. Had the first phase's
  // surplus been carried over, y would be further on.
  EXPECT_NEAR(Position().y, 10.0f + 10.0f * dt / 0.5f, 1e-3f);
  EXPECT_EQ(ends, 0);
  // The second phase lasts 15 steps of 1/30 s, so 20 more pass its end with room for rounding; the
  // index then returns to 0.
  for (int i = 0; i < 20; ++i) engine.Step(dt);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(animation->status(), Status::Stopped);
  EXPECT_EQ(animation->currentIndex(), 0);
}

TEST_F(EZTransformAnimationTest, ClocksByUpdateMode) {
  // 100 units in 100 seconds make x equal to the time, so the last check can compare the position
  // with the clock directly.
  animation->SetPhaseList({Move({0, 0, 0}, {100, 0, 0}, 100)});
  animation->SetUpdateMode(UpdateMode::Physics);
  object->SetActive(true);
  engine::Time::SetFixedDeltaTime(0.02f);
  // Four frames of 0.01 s hold two fixed steps of 0.02 s, and in physics mode the time advances by
  // those: 0.04 s.
  for (int i = 0; i < 4; ++i) engine.Step(0.01f);  // two fixed steps
  EXPECT_NEAR(animation->time(), 0.04f, 1e-5f);

  animation->SetUpdateMode(UpdateMode::Normal);
  engine::Time::SetTimeScale(0);
  engine.Step(0.05f);
  EXPECT_NEAR(animation->time(), 0.04f, 1e-5f);  // scaled time held
  animation->SetUpdateMode(UpdateMode::Unscaled);
  engine.Step(0.05f);
  EXPECT_NEAR(animation->time(), 0.09f, 1e-5f);  // runs on with the game's time stopped
  EXPECT_NEAR(Position().x, 0.09f, 1e-4f);
}

TEST_F(EZTransformAnimationTest, DriversMoveOnlyTheirAxes) {
  TransformPhase phase;
  phase.SetStartValue({{0, 0, 0}, {0, 350, 0}, {1, 1, 1}});
  phase.SetEndValue({{0, 8, 0}, {0, 10, 0}, {3, 3, 3}});
  phase.SetDuration(1);
  phase.SetCurve(AnimationCurve::Linear(0, 0, 1, 1));
  animation->SetPhaseList({phase});
  // Each flag hands one axis to the animation. At half-way y goes from 0 to 4, while x 4 and z 6
  // keep the values set on the transform, and the scale stays 2 although the phase runs from 1 to
  // 3.
  animation->SetPositionDriver({false, true, false});
  animation->SetRotationDriver({false, true, false});
  animation->SetScaleDriver({});
  object->GetTransform()->SetLocalPosition({4, 0, 6});
  object->GetTransform()->SetLocalScale({2, 2, 2});
  object->SetActive(true);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);  // half-way
  EXPECT_TRUE(Vector3::Approximately(Position(), {4, 4, 6}, 1e-4f));
  EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().y, 180.0f, 1e-2f);  // 350 to 10 the long way
  EXPECT_EQ(object->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(EZTransformAnimationTest, PauseResumeStopAndRestart) {
  animation->SetPhaseList({Move({0, 0, 0}, {10, 0, 0}, 1)});
  animation->Resume();  // not started: nothing
  // Status{} is the value-initialised status, which the component reports until it is first
  // started.
  EXPECT_EQ(animation->status(), Status{});
  object->SetActive(true);
  engine.Step(0.1f);
  animation->Resume();  // running: nothing
  animation->Pause();
  engine.Step(0.1f);
  EXPECT_NEAR(animation->time(), 0.1f, 1e-5f);  // paused: time holds
  EXPECT_EQ(animation->status(), Status::Paused);
  animation->Resume();
  // Only the steps before the pause and after the resume count: 0.2 s of a one-second move over 10
  // units gives x 2.
  engine.Step(0.1f);
  EXPECT_NEAR(Position().x, 2.0f, 1e-4f);

  animation->Stop();
  animation->Pause();  // stopped: nothing
  EXPECT_EQ(animation->status(), Status::Stopped);
  engine.Step(0.1f);
  EXPECT_NEAR(Position().x, 2.0f, 1e-4f);  // the last update's values stay
  animation->StartPhase(5);                 // out of range: nothing
  EXPECT_EQ(animation->status(), Status::Stopped);

  animation->SetRestartOnEnable(true);
  animation->StartPhase(0);
  // Moves the time well away from 0, so that the reset seen after re-enabling, without another
  // step, must come from the restart.
  engine.Step(0.5f);
  animation->SetEnabled(false);
  animation->SetEnabled(true);  // back to the first phase's start
  EXPECT_EQ(animation->time(), 0.0f);
  EXPECT_EQ(animation->status(), Status::Running);

  animation->SetPhaseList({});  // an empty list never runs
  animation->Stop();
  EXPECT_EQ(animation->currentPhase(), nullptr);
  // With no phases even index 0 is out of range, so the call is ignored like StartPhase(5) above.
  animation->StartPhase(0);
  EXPECT_FALSE(animation->IsRunning());
}

TEST(EZRectTransformAnimation, DrivesTheRectangleAndTheGraphic) {
  engine::Engine engine;
  engine::GameObject* go = ui::CreateUIObject("Badge");
  go->SetActive(false);
  auto* rect = dynamic_cast<ui::RectTransform*>(go->GetTransform());
  auto* animation = go->AddComponent<EZRectTransformAnimation>();
  RectTransformPhase phase;
  phase.SetStartValue({{0, 0}, {100, 100}, {}, {1, 1, 1}});
  phase.SetEndValue({{50, -50}, {200, 300}, {}, {1, 1, 1}});
  phase.SetDuration(1);
  phase.SetCurve(AnimationCurve::Linear(0, 0, 1, 1));
  animation->SetPhaseList({phase});
  animation->SetPositionDriver({true, true});
  // Only the height is driven: half-way from 100 to 300 it is 200, while a driven width would have
  // reached 150 instead of staying at 100.
  animation->SetSizeDriver({false, true});
  auto* graphic = go->AddComponent<ui::Image>();
  auto* fade = go->AddComponent<EZGraphicColorAnimation>();
  ColorPhase fadePhase;
  fadePhase.SetStartValue({1, 1, 1, 1});
  fadePhase.SetEndValue({1, 0, 0, 0});
  fadePhase.SetDuration(1);
  fadePhase.SetCurve(AnimationCurve::Linear(0, 0, 0.25f, 1));  // past its last key the curve holds 1
  fade->SetPhaseList({fadePhase});
  go->SetActive(true);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_TRUE(Vector2::Approximately(rect->AnchoredPosition(), {25, -25}, 1e-4f));
  EXPECT_TRUE(Vector2::Approximately(rect->SizeDelta(), {100, 200}, 1e-4f));  // width left alone
  EXPECT_EQ(graphic->GetColor(), (engine::Color{1, 0, 0, 0}));
}

TEST(EZAnimationTemplate, PhasesComeFromTheTemplate) {
  // The template names its component by a string, so the types are registered before the prefab is
  // instantiated.
  RegisterComponentTypes();
  engine::Engine engine;
  engine::PrefabNode node;
  node.name = "Pulse";
  // List entries are addressed by index within the property name. A curve key reads time, value
  // and two tangents; the slope of 2 from (0, 0) to (0.5, 1) is a straight line, so at 0.25 s the
  // curve gives 0.5 and the scale is 1.5.
  node.components = {{"EZTransformAnimation",
                      {{"loop", "true"}, {"scaleDriver", "1,1,0"}, {"phases.0.duration", "0.5"},
                       {"phases.0.start.scale", "1,1,1"}, {"phases.0.end.scale", "2,2,1"}, {"phases.0.curve.0", "0,0,2,2"},
                       {"phases.0.curve.1", "0.5,1,2,2"}, {"phases.1.duration", "-1"}, {"phases.1.end.scale", "1,1,1"}}}};
  engine::GameObject* go = engine::Prefab("Pulse", node).Instantiate();
  auto* animation = go->GetComponent<EZTransformAnimation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(animation->phaseList().size(), 2u);
  EXPECT_TRUE(animation->loop());
  EXPECT_EQ(animation->phaseList()[1].duration(), 0.0f);  // negative durations store 0
  engine.Step(0.25f);
  EXPECT_TRUE(Vector3::Approximately(go->GetTransform()->LocalScale(), {1.5f, 1.5f, 1}, 1e-4f));
}

}  // namespace
}  // namespace EZComponent::EZAnimation

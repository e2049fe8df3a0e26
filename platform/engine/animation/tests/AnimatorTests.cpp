/*
 * Drives an Animator frame by frame through a small role controller and checks states, normalised
 * times, parameters, layers and events. The fixture creates one object whose Animator plays
 * RoleController(); the tests set parameters or call Play, advance the engine with Steps() and
 * read the layer's state back. Within a step a layer first advances its time and then considers
 * transitions, so a state entered by a parameter is at time 0 when that step ends, while one
 * entered by Play advances in the very next step. Times are reported as multiples of the clip's
 * length and run past 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorOverrideController.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events));
}

// A state per bool, entered from any state while its bool is on, as the role machines drive
// them; an entrance clip that leaves for Idle at its end; an upper-body layer on a trigger.
std::shared_ptr<AnimatorController> RoleController() {
  AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "Idle"};
  base.states.push_back({.name = "Idle", .motion = Clip("Idle", 1.0f, true)});
  base.states.push_back({.name = "Walk",
                         .motion = Clip("Walk", 0.5f, true,
                                        {{.time = 0.0f, .functionName = "Foot", .stringParameter = "left"},
                                         {.time = 0.25f, .functionName = "Foot", .stringParameter = "right"}})});
  // The event carries no string, so EventLog notes it as "Tackle:". ChanQiuMultiplier scales the
  // playback and is 1 until a test sets it.
  base.states.push_back({.name = "ChanQiu",
                         .motion = Clip("ChanQiu", 2.0f, false, {{.time = 1.0f, .functionName = "Tackle"}}),
                         .speedParameter = "ChanQiuMultiplier"});
  base.states.push_back({.name = "RuChang",
                         .motion = Clip("RuChang", 2.0f, false),
                         .transitions = {{.destination = "Idle", .exitTime = 1.0f, .duration = 0.25f}}});
  for (const char* bool_ : {"Idle", "Walk", "ChanQiu"})
    base.anyStateTransitions.push_back({.destination = bool_, .conditions = {{.mode = Mode::If, .parameter = bool_}}});
  AnimatorControllerLayer upper{
      .name = "UpBody",
      .defaultWeight = 0.0f,
      .defaultState = "Empty",
      .anyStateTransitions = {{.destination = "GiveMeBall", .conditions = {{.mode = Mode::If, .parameter = "GiveMe"}}}}};
  upper.states.push_back({.name = "Empty"});
  upper.states.push_back({.name = "GiveMeBall",
                          .motion = Clip("GiveMeBall", 0.5f, false),
                          .transitions = {{.destination = "Empty", .exitTime = 1.0f}}});
  return std::make_shared<AnimatorController>(
      "Role", AnimatorController::Definition{.parameters = {{.name = "Idle", .type = Type::Bool},
                                                            {.name = "Walk", .type = Type::Bool},
                                                            {.name = "ChanQiu", .type = Type::Bool},
                                                            {.name = "ChanQiuMultiplier", .type = Type::Float, .defaultFloat = 1.0f},
                                                            {.name = "GiveMe", .type = Type::Trigger}},
                                             .layers = {base, upper}});
}

// Notes every event it takes as "function:string parameter".
class EventLog : public Behaviour, public AnimationEventReceiver {
 public:
  std::vector<std::string> taken;
  bool fail = false;
  void OnAnimationEvent(const AnimationEvent& e) override {
    taken.push_back(e.functionName + ":" + e.stringParameter);
    // Thrown after the event is noted, so taken also lists calls that failed.
    if (fail) throw std::runtime_error("receiver failed");
  }
};

// Members are constructed before SetUp runs, so the engine and the controller exist by the time
// the object is created.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
  }
  // 0.125 s is exact in binary floating point, so the steps add up without rounding: 16 of them
  // make exactly 2 s.
  void Steps(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  [[nodiscard]] AnimatorStateInfo Base() const { return animator->GetCurrentAnimatorStateInfo(0); }

  Engine engine;
  std::shared_ptr<AnimatorController> controller = RoleController();
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolsSwitchStatesAndNormalisedTimeCountsLoops) {
  EXPECT_TRUE(Base().IsName("Idle"));
  EXPECT_EQ(Base().normalizedTime, 0.0f);
  animator->SetBool("Walk", true);
  Steps(1);  // Idle advances, then the bool takes the layer to Walk at time 0
  EXPECT_TRUE(Base().IsName("Walk"));
  EXPECT_EQ(Base().normalizedTime, 0.0f);
  Steps(10);  // 1.25 s of a 0.5 s loop
  EXPECT_FLOAT_EQ(Base().normalizedTime, 2.5f);
  EXPECT_FLOAT_EQ(Base().length, 0.5f);
  EXPECT_TRUE(Base().loop);

  animator->SetBool("Walk", false);
  animator->SetBool("Idle", true);
  Steps(1);
  EXPECT_TRUE(Base().IsName("Idle"));
  Steps(1);
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.125f);  // an any-state transition never restarts its own state
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_FALSE(animator->GetBool("Walk"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndTheTransitionKeepsReportingTheOldState) {
  // Play enters the state at once, so the 16 steps count in full: 16 x 0.125 s over a 2 s clip is
  // 1.0, the exit time.
  animator->Play("RuChang");
  Steps(16);  // 2 s: normalised time reaches 1, the transition to Idle starts
  EXPECT_TRUE(Base().IsName("RuChang"));
  EXPECT_FLOAT_EQ(Base().normalizedTime, 1.0f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
  Steps(1);  // during the 0.25 s transition the old state still runs past 1
  EXPECT_TRUE(Base().IsName("RuChang"));
  // Both clocks run during the transition: RuChang gains 0.125 / 2 = 0.0625 and Idle 0.125 / 1 =
  // 0.125.
  EXPECT_FLOAT_EQ(Base().normalizedTime, 1.0625f);
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  Steps(1);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Base().IsName("Idle"));
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.25f);  // the next state's time carries on
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());
}

TEST_F(AnimatorTest, AnimatorSpeedAndSpeedParameterScaleTimeAndADisabledAnimatorHoldsStill) {
  animator->SetBool("ChanQiu", true);
  // This step only enters ChanQiu, at time 0; the speeds are set afterwards and scale the two
  // steps that follow.
  Steps(1);
  animator->SetFloat("ChanQiuMultiplier", 4.0f);
  animator->SetSpeed(0.5f);
  Steps(2);  // 0.25 s x 0.5 x 4 of a 2 s clip
  // 0.5 s of clip time over a 2 s length gives 0.25.
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.25f);
  // The state's own speed, without the animator's 0.5.
  EXPECT_FLOAT_EQ(Base().speed, 4.0f);
  animator->SetEnabled(false);
  animator->SetBool("Idle", true);
  Steps(4);
  EXPECT_TRUE(Base().IsName("ChanQiu"));
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.25f);
  animator->SetEnabled(true);
  Steps(1);
  // The ChanQiu bool is still on too, but an any-state transition does not re-enter the current
  // state, so Idle's is the one taken.
  EXPECT_TRUE(Base().IsName("Idle"));  // the bool set while disabled was kept
}

TEST_F(AnimatorTest, TriggerIsUsedOnceByTheTransitionThatTakesIt) {
  const int upper = animator->GetLayerIndex("UpBody");
  ASSERT_EQ(upper, 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("Empty"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(upper).length, 1.0f);  // no clip: one second
  animator->SetTrigger("GiveMe");
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("GiveMeBall"));
  // The first step entered GiveMeBall at 0, so three more give 0.375 s of 0.5 s, or 0.75, and the
  // fourth reaches the exit time. That transition has no duration, so it is complete within the
  // same step.
  Steps(3);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(upper).normalizedTime, 0.75f);
  Steps(1);  // its end leads back; the trigger was cleared, so it does not come again
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("Empty"));
  Steps(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("Empty"));
  animator->SetTrigger("GiveMe");
  animator->ResetTrigger("GiveMe");
  Steps(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("Empty"));
  // Until here the layer stood at its default weight of 0, which did not stop its states from
  // running.
  animator->SetLayerWeight(upper, 1.0f);
  EXPECT_EQ(animator->GetLayerWeight(upper), 1.0f);
}

TEST_F(AnimatorTest, ConditionModesCompareParametersWithTheirThresholds) {
  struct Case {
    Mode mode;
    Type type;
    float value;  // set as the parameter's type
    float threshold;
    bool taken;
  };
  // Greater and Less are strict: 0.5 against 0.5 and 3 against 3 are not taken.
  const Case cases[] = {
      {Mode::If, Type::Bool, 1, 0, true},           {Mode::If, Type::Bool, 0, 0, false},
      {Mode::IfNot, Type::Bool, 0, 0, true},        {Mode::Greater, Type::Float, 0.5f, 0.5f, false},
      {Mode::Greater, Type::Float, 0.75f, 0.5f, true}, {Mode::Less, Type::Int, 2, 3, true},
      {Mode::Less, Type::Int, 3, 3, false},         {Mode::Equals, Type::Int, 3, 3, true},
      {Mode::NotEqual, Type::Int, 3, 3, false},     {Mode::NotEqual, Type::Int, 4, 3, true},
  };
  for (const Case& c : cases) {
    // No default state is named, so the layer starts in its first state, A, and can reach B only
    // through the condition under test.
    AnimatorControllerLayer layer{.name = "L"};
    layer.states.push_back(
        {.name = "A", .transitions = {{.destination = "B", .conditions = {{.mode = c.mode, .parameter = "P", .threshold = c.threshold}}}}});
    layer.states.push_back({.name = "B"});
    // Setting a controller starts the Animator over, so a case does not inherit the state the one
    // before ended in.
    animator->SetRuntimeAnimatorController(std::make_shared<AnimatorController>(
        "C", AnimatorController::Definition{.parameters = {{.name = "P", .type = c.type}}, .layers = {layer}}));
    if (c.type == Type::Bool) animator->SetBool("P", c.value != 0);
    if (c.type == Type::Float) animator->SetFloat("P", c.value);
    if (c.type == Type::Int) animator->SetInteger("P", static_cast<int>(c.value));
    Steps(1);
    EXPECT_EQ(Base().IsName("B"), c.taken) << static_cast<int>(c.mode) << " " << c.value << " vs " << c.threshold;
  }
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingOnEveryLoopToActiveReceivers) {
  auto* log = animator->GetGameObject()->AddComponent<EventLog>();
  auto* off = animator->GetGameObject()->AddComponent<EventLog>();
  off->SetEnabled(false);
  animator->Play("Walk");
  // A frame takes the events from its start up to, but not including, its end: at exactly 1 s the
  // third loop's event at 0 is still to come, hence four events and not five.
  Steps(4, 0.25f);  // 1 s of a 0.5 s loop: the events at 0 and 0.25 s twice
  EXPECT_EQ(log->taken, (std::vector<std::string>{"Foot:left", "Foot:right", "Foot:left", "Foot:right"}));
  EXPECT_TRUE(off->taken.empty());

  // A clip that does not loop fires once, also in a frame that passes its end.
  log->taken.clear();
  animator->Play("ChanQiu");
  // Eleven frames come to about 3.67 s. Tackle at 1 s falls in the fourth, from 0.9999 to 1.3332
  // s, and the seventh passes the clip's end at 2 s without firing it again.
  engine.Step(0.3333f);
  Steps(10, 0.3333f);
  EXPECT_EQ(log->taken, (std::vector<std::string>{"Tackle:"}));

  // One long frame crosses several loops, in order; a failing receiver is logged and the rest run.
  log->taken.clear();
  log->fail = true;
  testing_support::LogCapture capture;
  animator->Play("Walk", 0, 0.75f);  // starts past the events of its first loop
  animator->SetSpeed(3.0f);
  // 0.25 s x 3 is 0.75 s or 1.5 loops, from 0.75 to 2.25. It crosses 1.0 (left), 1.5 (right) and
  // 2.0 (left).
  engine.Step(0.25f);  // to 2.25 loops
  EXPECT_EQ(log->taken, (std::vector<std::string>{"Foot:left", "Foot:right", "Foot:left"}));
  EXPECT_NE(capture.Text().find("receiver failed"), std::string::npos);

  Object::Destroy(log);
  Object::Destroy(off);
  // The speed is still 3, so this step runs from 2.25 to 3.75 loops and crosses further events
  // with both receivers destroyed.
  engine.Step(0.25f);
  EXPECT_NE(capture.Text().find("has no receiver"), std::string::npos) << capture.Text();
}

TEST_F(AnimatorTest, OverrideControllerSwapsTheClipAStateIsPlayingAtItsNormalisedTime) {
  auto over = std::make_shared<AnimatorOverrideController>(controller);
  animator->SetRuntimeAnimatorController(over);
  animator->Play("Walk");
  Steps(1);
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.25f);
  // Added after the first step, which already passed Walk's event at 0, so that one is not in the
  // log.
  auto log = animator->GetGameObject()->AddComponent<EventLog>();
  ASSERT_TRUE(over->Set("Walk", Clip("Fancy_01", 1.0f, false,
                                          {{.time = 0.5f, .functionName = "FancyFootBall", .stringParameter = "TestFancy02_0"}})));
  // The position carries over as a fraction, not in seconds: 0.25 stays 0.25 on the longer clip,
  // and 0.25 s of 1 s adds another 0.25.
  Steps(2);  // 0.25 s of the 1 s replacement
  EXPECT_FLOAT_EQ(Base().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(Base().length, 1.0f);
  EXPECT_FALSE(Base().loop);
  EXPECT_TRUE(Base().IsName("Walk"));  // the state keeps its name
  // The event at 0.5 s belongs to the frame that starts there, not to the one that ended there, so
  // it takes this third step.
  Steps(1);
  EXPECT_EQ(log->taken, (std::vector<std::string>{"FancyFootBall:TestFancy02_0"}));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
  testing_support::LogCapture capture;
  animator->SetBool("Fly", true);
  animator->SetBool("Fly", true);
  animator->SetFloat("Walk", 1.0f);  // a bool, not a float
  animator->Play("Fly");
  EXPECT_FALSE(animator->GetBool("Fly"));
  EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
  // A layer index out of range gives a blank info and is logged like a name, as layer "5".
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(5).name.empty());
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_TRUE(Base().IsName("Idle"));
  const std::string text = capture.Text();
  EXPECT_EQ(text.find("bool parameter \"Fly\""), text.rfind("bool parameter \"Fly\""));  // once
  for (const char* named : {"float parameter \"Walk\"", "state \"Fly\"", "layer \"Legs\"", "layer \"5\""})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;

  animator->SetRuntimeAnimatorController(nullptr);
  animator->SetBool("Idle", true);
  Steps(1);
  EXPECT_EQ(animator->LayerCount(), 0);
  EXPECT_NE(capture.Text().find("no controller"), std::string::npos);
}

}  // namespace
}  // namespace engine

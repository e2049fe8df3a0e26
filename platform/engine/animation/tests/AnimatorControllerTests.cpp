/*
 * Checks that an animator controller's definition survives storage in an asset bundle, that
 * inconsistent definitions are refused both when built and when loaded, and how override
 * controllers substitute clips. The tests start from FullDefinition(), a valid two-layer machine,
 * which they store, break one fault at a time, or wrap. Storing goes through AssetBundleWriter
 * into a scratch folder and back through AssetBundle. Clips are identified by name within a
 * controller, so two different clips of one name are refused and replacements are looked up by
 * name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorOverrideController.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = true, std::vector<AnimationEvent> events = {}) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events));
}

// Each payload field has a value of its own, so a field lost on the way through a bundle shows up
// when the events are compared. The time lies inside the 1 s Idle clip that carries it; a time
// beyond the clip's length would be refused.
const AnimationEvent kStep{.time = 0.5f, .functionName = "Step", .stringParameter = "left", .floatParameter = 1.5f, .intParameter = 2};

// Two layers, every kind of parameter, exit time, duration, speed parameter and events.
AnimatorController::Definition FullDefinition() {
  auto idle = Clip("Idle", 1.0f, true, {kStep});
  AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "Idle"};
  base.states.push_back({.name = "Idle",
                         .motion = idle,
                         .transitions = {{.destination = "Run", .conditions = {{.mode = Mode::If, .parameter = "Run"}}}}});
  base.states.push_back({.name = "Run",
                         .motion = Clip("Run", 0.5f),
                         .speedParameter = "RunMultiplier",
                         .transitions = {{.destination = "Idle", .exitTime = 0.9f, .duration = 0.25f}}});
  base.anyStateTransitions.push_back({.destination = "Idle",
                                      .conditions = {{.mode = Mode::Greater, .parameter = "Tired", .threshold = 0.5f},
                                                     {.mode = Mode::NotEqual, .parameter = "Lap", .threshold = 3}}});
  AnimatorControllerLayer upper{
      .name = "UpBody",
      .defaultWeight = 0.0f,
      .anyStateTransitions = {{.destination = "GiveMeBall", .conditions = {{.mode = Mode::If, .parameter = "GiveMe"}}}}};
  upper.states.push_back({.name = "Empty"});
  upper.states.push_back({.name = "GiveMeBall",
                          .motion = Clip("GiveMeBall", 1.0f, false),
                          .speed = 2.0f,
                          .transitions = {{.destination = "Empty", .exitTime = 1.0f}}});
  // Order matters: a parameter's index is its place in this list, and the clip order the tests
  // index into follows the layers and their states.
  return {.parameters = {{.name = "Run", .type = Type::Bool},
                         {.name = "RunMultiplier", .type = Type::Float, .defaultFloat = 1.0f},
                         {.name = "Tired", .type = Type::Float},
                         {.name = "Lap", .type = Type::Int, .defaultInt = 3},
                         {.name = "GiveMe", .type = Type::Trigger}},
          .layers = {base, upper}};
}

// SetUp runs before each test, so registering the types has to be repeatable within one process.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAnimationTypes(); }
  testing_support::ScratchFolder root{"animation"};
  Engine engine;
};

TEST_F(AnimatorControllerTest, BundleRoundTripKeepsTheWholeDefinitionAndTemplatesFindItByName) {
  const AnimatorController controller("Role", FullDefinition());
  EXPECT_EQ(controller.AnimationClips().size(), 3u);  // Idle, Run, GiveMeBall; "Empty" plays none
  EXPECT_EQ(controller.FindState(1, "GiveMeBall"), 1);
  EXPECT_EQ(controller.FindState(2, "GiveMeBall"), -1);
  // This 3 is Lap's position in the parameter list, not its default value, which is 3 too.
  EXPECT_EQ(controller.FindParameter("Lap"), 3);

  PrefabNode model;
  model.name = "Model";
  // Prefab properties are text: the controller is found by its asset name in the same bundle, and
  // "2" is parsed into the float 2.0.
  model.components = {{"Animator", {{"controller", "Role"}, {"speed", "2"}}}};
  const std::filesystem::path path = root / "role.assetbundle";
  // Fancy_01 is stored as an asset of its own, outside the controller. The temporary clip lives
  // until the whole expression ends, so it still exists when WriteFile runs.
  ASSERT_TRUE(AssetBundleWriter().Add(controller).Add(*Clip("Fancy_01", 2.0f)).AddPrefab("model", model).WriteFile(path));
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto loaded = bundle->LoadAsset<AnimatorController>("Role");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Encode(), controller.Encode());
  const auto& events = loaded->AnimationClips()[0]->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], kStep);
  EXPECT_FLOAT_EQ(bundle->LoadAsset<AnimationClip>("Fancy_01")->Length(), 2.0f);

  auto* animator = bundle->LoadAsset<Prefab>("model")->Instantiate()->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Pointer equality: the instance shares the very controller the bundle handed out, not an equal
  // copy.
  EXPECT_EQ(animator->GetRuntimeAnimatorController(), loaded);
  EXPECT_EQ(animator->GetSpeed(), 2.0f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(animator->GetInteger("Lap"), 3);  // defaults bound
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorControllerTest, DefinitionsThatNameWhatIsNotThereAreRefused) {
  using Edit = std::function<void(AnimatorController::Definition&)>;
  // One edit makes a valid definition invalid; named is text the exception's message must contain,
  // so a refusal that names something else fails the case.
  struct Case {
    const char* fault;
    Edit edit;
    const char* named;
  };
  // In FullDefinition(), layers[0].states[0] is Idle with its transition to Run, states[1] is Run
  // with its transition to Idle, and layers[1].states[0] is Empty. The negative duration sits on
  // the transition out of Run, yet the message has to name its destination, Idle.
  const Case cases[] = {
      {"parameter given twice", [](auto& d) { d.parameters.push_back({.name = "Run", .type = Type::Float}); }, "\"Run\""},
      {"no layer", [](auto& d) { d.layers.clear(); }, "no layer"},
      {"layer without states", [](auto& d) { d.layers[1].states.clear(); }, "\"UpBody\""},
      {"state given twice", [](auto& d) { d.layers[0].states.push_back({.name = "Run"}); }, "\"Run\""},
      {"unknown default state", [](auto& d) { d.layers[0].defaultState = "Sit"; }, "\"Sit\""},
      {"transition to an unknown state", [](auto& d) { d.layers[0].states[0].transitions[0].destination = "Fly"; }, "\"Fly\""},
      {"condition on an unknown parameter", [](auto& d) { d.layers[0].states[0].transitions[0].conditions[0].parameter = "Jump"; }, "\"Jump\""},
      {"Greater on a bool", [](auto& d) { d.layers[0].states[0].transitions[0].conditions[0].mode = Mode::Greater; }, "\"Run\""},
      {"Equals on a float", [](auto& d) { d.layers[0].anyStateTransitions[0].conditions[0].mode = Mode::Equals; }, "\"Tired\""},
      {"speed from a bool", [](auto& d) { d.layers[0].states[1].speedParameter = "Run"; }, "\"Run\""},
      {"negative duration", [](auto& d) { d.layers[0].states[1].transitions[0].duration = -1.0f; }, "\"Idle\""},
      {"two clips of one name", [](auto& d) { d.layers[1].states[0].motion = Clip("Idle", 3.0f); }, "\"Idle\""},
  };
  for (const Case& c : cases) {
    // Built afresh for each case, so an edit cannot leak into the next one.
    auto definition = FullDefinition();
    c.edit(definition);
    try {
      AnimatorController("Role", std::move(definition));
      ADD_FAILURE() << c.fault << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.fault << ": " << e.what();
    }
  }
  EXPECT_THROW(AnimationClip("Bad", -1.0f), std::invalid_argument);
  EXPECT_THROW(AnimationClip("Bad", 1.0f, false, {{.time = 1.5f, .functionName = "Late"}}), std::invalid_argument);
  // The time is valid here; the missing function name is what gets the clip refused.
  EXPECT_THROW(AnimationClip("Bad", 1.0f, false, {{.time = 0.5f}}), std::invalid_argument);

  // The same faults in bundle data open nothing.
  for (const char* data : {R"({"parameters":[],"clips":[],"layers":[]})",
                           R"({"parameters":[],"clips":[],"layers":[{"name":"L","states":[{"name":"S","clip":"Nope","transitions":[]}],"anyState":[]}]})",
                           R"({"parameters":[{"name":"P","type":"colour"}],"clips":[],"layers":[]})", "not json"}) {
    const std::filesystem::path path = root / "bad.assetbundle";
    // AddRaw stores the text under the controller's bundle type and the write succeeds, so the
    // fault comes to light in LoadFromFile, which answers null and fills in error instead of
    // throwing.
    ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(AnimatorController::kBundleType), data).WriteFile(path));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
}

TEST_F(AnimatorControllerTest, OverrideControllerReplacesClipsByTheirWrappedNames) {
  auto controller = std::make_shared<AnimatorController>("Role", FullDefinition());
  auto over = std::make_shared<AnimatorOverrideController>(controller);
  const auto idle = controller->AnimationClips()[0];
  EXPECT_EQ(over->Get("Idle"), idle);  // nothing replaced yet
  EXPECT_EQ(over->Get("Fancy_01"), nullptr);

  auto fancy = Clip("Fancy_01", 2.0f);
  EXPECT_TRUE(over->Set("Idle", fancy));
  EXPECT_EQ(over->Get("Idle"), fancy);
  // Resolve starts from the original clip and gives what is played in its place, while Get starts
  // from the original's name.
  EXPECT_EQ(over->Resolve(idle), fancy);
  EXPECT_EQ(over->AnimationClips()[0], fancy);  // in the place of the clip it replaces
  EXPECT_EQ(over->AnimationClips()[1]->GetName(), "Run");
  EXPECT_EQ(&over->BaseController(), controller.get());
  // One pair per wrapped clip, in clip order; an unreplaced clip has null as its second half.
  ASSERT_EQ(over->GetOverrides().size(), 3u);
  EXPECT_EQ(over->GetOverrides()[0], std::make_pair(idle, fancy));
  EXPECT_EQ(over->GetOverrides()[1].second, nullptr);

  testing_support::LogCapture capture;
  EXPECT_FALSE(over->Set("Fancy_01", idle));  // replacements are not addressable
  EXPECT_NE(capture.Text().find("\"Fancy_01\""), std::string::npos);

  // Wrapping an override controller replaces what it plays.
  auto outer = std::make_shared<AnimatorOverrideController>(over);
  // The outer controller goes by the names of what over plays now, so Idle's slot is addressed as
  // Fancy_01. Resolving idle then passes through both, Idle to Fancy_01 to Fancy_02, while over
  // itself is left as it was.
  EXPECT_EQ(outer->Get("Fancy_01"), fancy);
  auto fancy2 = Clip("Fancy_02", 3.0f);
  EXPECT_TRUE(outer->Set("Fancy_01", fancy2));
  EXPECT_EQ(outer->Resolve(idle), fancy2);
  EXPECT_EQ(over->Resolve(idle), fancy);

  EXPECT_TRUE(over->Set("Idle", nullptr));  // back to the original
  EXPECT_EQ(over->Get("Idle"), idle);
}

}  // namespace
}  // namespace engine

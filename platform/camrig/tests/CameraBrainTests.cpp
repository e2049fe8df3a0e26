/*
 * Drives whole engine frames and checks which virtual camera the brain films through and how it
 * blends when that choice changes. The default frame of 0.25 s against a blend of one second makes
 * each frame a quarter of a linear blend, so the expected poses are exact fractions. Further tests
 * build a rig from a template and sample the blend curves directly, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/CamrigTypes.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace camrig {
namespace {

using engine::Vector3;
using engine::testing_support::Near;

class CameraBrainTest : public ::testing::Test {
 protected:
  // Cameras made later are enabled later, so creation order settles ties in priority. None gets a
  // follow target here, so each stays where its transform is put.
  VirtualCamera* Camera(const char* name, int priority, Vector3 position, float fov = 60.0f) {
    auto* camera = engine::GameObject::Create(name)->AddComponent<VirtualCamera>();
    camera->SetPriority(priority);
    camera->GetTransform()->SetPosition(position);
    camera->lens.fieldOfView = fov;
    return camera;
  }
  void Frame(float dt = 0.25f) { engine.Step(dt); }

  // Must stay above the brain: members are initialised in declaration order, and the brain's
  // object is created in this engine.
  engine::Engine engine;
  CameraBrain* brain = engine::GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityThenTheLatestEnabled) {
  brain->defaultBlend.style = BlendStyle::Cut;
  VirtualCamera* a = Camera("A", 10, {1, 0, 0});
  VirtualCamera* b = Camera("B", 10, {2, 0, 0});
  VirtualCamera* c = Camera("C", 5, {3, 0, 0});
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // equal priority: enabled last
  EXPECT_TRUE(Near(brain->GetTransform()->Position(), {2, 0, 0}));

  // Switching off and on again gives A a newer activation order than B, which wins the tie at
  // priority 10.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // Priority outranks recency: C was enabled before A's second activation, yet 11 beats 10.
  c->SetPriority(11);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  c->GetGameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());

  // With C's object inactive, A disabled and B destroyed, no candidate is left.
  a->SetEnabled(false);
  engine::Object::Destroy(b->GetGameObject());
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_TRUE(Near(brain->GetTransform()->Position(), {1, 0, 0}));  // keeps the last pose
}

TEST_F(CameraBrainTest, BlendsBetweenTwoCamerasWhenPriorityChanges) {
  brain->defaultBlend = {BlendStyle::Linear, 1.0f};
  Camera("A", 10, {0, 0, 0}, 40.0f);
  VirtualCamera* b = Camera("B", 5, {8, 0, 0}, 80.0f);
  Frame();  // the first live camera: no blend from nothing
  EXPECT_FALSE(brain->IsBlending());

  b->SetPriority(20);
  // The frame that notices the change starts the blend at weight 0, so five frames are needed to
  // reach 1. The second frame has weight 0.25 and gives x = 8 * 0.25 = 2.
  const float expected[] = {0, 2, 4, 6, 8};
  for (float x : expected) {
    Frame();
    EXPECT_TRUE(Near(brain->CurrentState().position, {x, 0, 0})) << x;
    // The lens blends with the same weight as the position: at x = 2 it is 40 + 0.25 * (80 - 40) =
    // 50 degrees.
    EXPECT_NEAR(brain->CurrentState().lens.fieldOfView, 40.0f + 5.0f * x, 1e-4f);
  }
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(Near(brain->GetTransform()->Position(), {8, 0, 0}));
}

TEST_F(CameraBrainTest, OutgoingCameraMovesDuringTheBlendAndAChangeMidBlendStartsFromThePose) {
  brain->defaultBlend = {BlendStyle::Linear, 1.0f};
  VirtualCamera* a = Camera("A", 10, {0, 0, 0});
  VirtualCamera* b = Camera("B", 5, {8, 0, 0});
  Frame();
  b->SetPriority(20);
  Frame();
  // A is no longer the live camera, so this move shows up in the result only if the brain keeps
  // updating the outgoing camera.
  a->GetTransform()->SetPosition({0, 4, 0});  // still updated while blending out
  Frame();
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveBlend()->from, a);
  // A quarter of the way from A's new place to B: 0.75 * (0, 4, 0) + 0.25 * (8, 0, 0) = (2, 3, 0).
  EXPECT_TRUE(Near(brain->CurrentState().position, {2, 3, 0}));

  b->SetPriority(0);  // back to A in the middle: from the pose (2, 3, 0)
  Frame();
  ASSERT_TRUE(brain->IsBlending());
  // A null source marks a blend that starts from a stored pose and not from a camera.
  EXPECT_EQ(brain->ActiveBlend()->from, nullptr);
  Frame();
  Frame();
  // Two frames after the restart the weight is 0.5, halfway between (2, 3, 0) and A at (0, 4, 0).
  EXPECT_TRUE(Near(brain->CurrentState().position, {1, 3.5f, 0}));
}

TEST_F(CameraBrainTest, TemplatesNameTheRigWithItsSettings) {
  // Has to come before Instantiate, which skips component names it does not know.
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Rig";
  node.components = {{"CameraBrain", {{"defaultBlendStyle", "6"}, {"defaultBlendTime", "0.5"}}},
                     {"VirtualCamera",
                      {{"priority", "20"}, {"fieldOfView", "35"}, {"followOffset", "0,2,-5"}, {"bodyDamping", "0.3"},
                       {"trackedObjectOffset", "0,1,0"}, {"aimDamping", "0.2"}, {"groupFramingSize", "0.6"}}},
                     {"TargetGroup", {}}};
  // The prefab is a temporary that dies at the end of this statement, while the rig lives on in
  // the scene.
  engine::GameObject* rig = engine::Prefab("Rig", node).Instantiate();
  const auto* madeBrain = rig->GetComponent<CameraBrain>();
  const auto* camera = rig->GetComponent<VirtualCamera>();
  ASSERT_NE(madeBrain, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(rig->GetComponent<TargetGroup>(), nullptr);
  EXPECT_EQ(madeBrain->defaultBlend.style, BlendStyle::Linear);
  EXPECT_FLOAT_EQ(madeBrain->defaultBlend.time, 0.5f);
  EXPECT_EQ(camera->Priority(), 20);
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 35.0f);
  EXPECT_EQ(camera->body.followOffset, (Vector3{0, 2, -5}));
  EXPECT_FLOAT_EQ(camera->body.damping, 0.3f);
  EXPECT_FLOAT_EQ(camera->body.groupFramingSize, 0.6f);
  EXPECT_EQ(camera->aim.trackedObjectOffset, (Vector3{0, 1, 0}));
  EXPECT_FLOAT_EQ(camera->aim.damping, 0.2f);
}

TEST(CameraBlendDefinition, CurvesRunFromZeroToOneWithTheirShape) {
  const BlendStyle styles[] = {BlendStyle::EaseInOut, BlendStyle::EaseIn, BlendStyle::EaseOut, BlendStyle::HardIn,
                               BlendStyle::HardOut, BlendStyle::Linear};
  for (BlendStyle style : styles) {
    const CameraBlendDefinition blend{style, 1.0f};
    SCOPED_TRACE(static_cast<int>(style));
    EXPECT_NEAR(blend.Weight(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(blend.Weight(1.0f), 1.0f, 1e-6f);
    // Times outside the blend are clamped to its ends.
    EXPECT_EQ(blend.Weight(-1.0f), blend.Weight(0.0f));
    EXPECT_EQ(blend.Weight(2.0f), blend.Weight(1.0f));
    // Compares each sample with the one 0.05 earlier, so a curve that dips anywhere on this grid
    // fails.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_LE(blend.Weight(t - 0.05f), blend.Weight(t));
  }
  struct Case {
    BlendStyle style;
    float expected;  // at a quarter
  };
  // Worked at t = 0.25: the smooth ease is 3t^2 - 2t^3 = 0.1875 - 0.03125, HardIn is t^3, and
  // HardOut is its mirror, 1 - 0.75^3.
  const Case cases[] = {{BlendStyle::EaseInOut, 0.15625f}, {BlendStyle::EaseIn, 0.109375f}, {BlendStyle::EaseOut, 0.296875f},
                        {BlendStyle::HardIn, 0.015625f},   {BlendStyle::HardOut, 0.578125f}, {BlendStyle::Linear, 0.25f}};
  for (const Case& c : cases) EXPECT_NEAR((CameraBlendDefinition{c.style, 1.0f}.Weight(0.25f)), c.expected, 1e-6f);
  // Either a zero time or the Cut style is enough to make a cut, whatever the other field holds.
  EXPECT_TRUE((CameraBlendDefinition{BlendStyle::Linear, 0.0f}.IsCut()));
  EXPECT_TRUE((CameraBlendDefinition{BlendStyle::Cut, 2.0f}.IsCut()));
}

}  // namespace
}  // namespace camrig

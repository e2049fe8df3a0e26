/*
 * Covers the life of a profile's settings and how a camera component reads them. The first test
 * adds, refuses, removes and replaces settings on a bare profile. The second builds a camera from
 * a prefab, so the profile arrives by resource path, and then switches the effect, the component
 * and the profile in turn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/postfx/DepthOfField.h"
#include "platform/postfx/PostProcessingBehaviour.h"
#include "platform/postfx/PostfxTypes.h"

namespace postfx {
namespace {

using ::testing::HasSubstr;

TEST(PostProcessProfile, HoldsOneSettingsObjectPerEffectAndReplacesIt) {
  PostProcessProfile profile("SelectRoleProcessing");
  EXPECT_EQ(profile.TryGetSettings<DepthOfField>(), nullptr);
  auto first = profile.AddSettings<DepthOfField>();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->focusDistance.value, 10.0f);
  EXPECT_FALSE(first->focusDistance.overrideState);
  EXPECT_EQ(first->kernelSize.value, KernelSize::Medium);

  // Created before the refused call so that its error is captured.
  engine::testing_support::LogCapture capture;
  EXPECT_FALSE(profile.AddSettings(std::make_shared<DepthOfField>()));
  EXPECT_THAT(capture.Text(), HasSubstr("already has these settings"));
  EXPECT_EQ(profile.Settings().size(), 1u);

  // Replaced as a whole: the old object stays valid for whoever still holds it.
  auto second = std::make_shared<DepthOfField>();
  second->aperture = {2.8f, true};
  EXPECT_TRUE(profile.RemoveSettings<DepthOfField>());
  EXPECT_FALSE(profile.RemoveSettings<DepthOfField>());
  EXPECT_TRUE(profile.AddSettings(second));
  EXPECT_EQ(profile.TryGetSettings<DepthOfField>(), second);
  // The profile has dropped this object, but the shared pointer held here keeps it alive.
  EXPECT_FLOAT_EQ(first->focusDistance.value, 10.0f);
  EXPECT_FALSE(profile.AddSettings(nullptr));
}

TEST(PostProcessingBehaviour, CameraFilmsThroughItsCurrentProfile) {
  engine::Engine engine;
  auto select = std::make_shared<PostProcessProfile>("SelectRoleProcessing");
  auto city = std::make_shared<PostProcessProfile>("MainCityProcessing");
  auto dof = select->AddSettings<DepthOfField>();
  // Both the profiles and the component type must be registered before the prefab is instantiated,
  // as that is when the name and the path are looked up.
  engine::Resources::Add("SelectRoleProcessing", select);
  engine::Resources::Add("MainCityProcessing", city);

  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Main Camera";
  node.components = {{"PostProcessingBehaviour", {{"profile", "SelectRoleProcessing"}}}};
  auto* post = engine::Prefab("Main Camera", node).Instantiate()->GetComponent<PostProcessingBehaviour>();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->Profile(), select);
  EXPECT_EQ(post->ActiveSettings<DepthOfField>(), dof);

  // Each switch is turned off on its own and back on, so a null result has a single cause.
  dof->enabled.value = false;
  EXPECT_EQ(post->ActiveSettings<DepthOfField>(), nullptr);
  dof->enabled.value = true;
  post->SetEnabled(false);
  EXPECT_EQ(post->ActiveSettings<DepthOfField>(), nullptr);
  post->SetEnabled(true);

  // Load hands out the registered object itself, so comparing pointers is enough.
  post->SetProfile(engine::Resources::Load<PostProcessProfile>("MainCityProcessing"));
  EXPECT_EQ(post->Profile(), city);
  EXPECT_EQ(post->ActiveSettings<DepthOfField>(), nullptr);  // that profile has none

  engine::testing_support::LogCapture capture;
  post->ReadProperties({{"profile", "Missing"}});
  // The failed load replaced the city profile with null; the previous one is not kept.
  EXPECT_EQ(post->Profile(), nullptr);
  EXPECT_THAT(capture.Text(), HasSubstr("no profile at \"Missing\""));
}

}  // namespace
}  // namespace postfx

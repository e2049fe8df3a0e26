/*
 * Checks the camera-side effects: fading walls that hide the role, the depth of field blur chain
 * and the copying of settings into a post-processing profile. The blur tests render a camera and
 * then take the list of recorded blits, whose sizes, passes and material values show what was
 * drawn and in which order. Taking the list also empties it, so one render's blits must be taken
 * before the next render. The wall and profile tests advance frames and look at the resulting
 * materials or settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/rendering/RenderTexture.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/postfx/DepthOfField.h"
#include "presentation/bindings/PresentationTypes.h"
#include "presentation/screen/DepthOfFiled.h"
#include "presentation/screen/KeepOutLucency.h"
#include "presentation/screen/PostProcessingConf.h"
#include "presentation/tests/TestScene.h"

namespace Presentation {
namespace {

using engine::GameObject;
using engine::Graphics;

struct ScreenEffectTest : testing_support::MatchSceneFixture {
  // Ends by discarding blits left from earlier work, so the counts in a test begin at zero.
  ScreenEffectTest() {
    engine::RegisterRenderingTypes();
    RegisterComponentTypes();
    (void)Graphics::TakeBlits();
  }
  // A wall between the camera at z -10 and the role at z 10, with a renderer on a child.
  engine::Renderer* Wall(float x) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag("Wall");
    wall->GetTransform()->SetPosition({x, 0, 0});
    // The box spans x - 1 to x + 1 and z -0.5 to 0.5. A sight line along z at x 0 therefore hits
    // Wall(0) and misses Wall(20).
    wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
    auto* renderer = GameObject::Create("Bricks", wall->GetTransform())->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(
        std::make_shared<engine::Material>("Bricks", engine::Shader::Find("Standard")));
    return renderer;
  }
};

TEST_F(ScreenEffectTest, KeepOutLucencyFadesBlockingWallsAndRestoresThem) {
  auto* keep = GameObject::Create("Camera")->AddComponent<KeepOutLucency>();
  keep->GetTransform()->SetPosition({0, 0, -10});
  keep->m_DTduration = 0.1f;
  keep->m_KeepOutLucency = 0.25f;
  role->SetPosition({0, 0, 10});
  engine::Renderer* blocking = Wall(0);
  engine::Renderer* aside = Wall(20);
  // Each frame restores and fades again, the fade tween (made last) winning: the wall settles at the
  // configured alpha.
  Frames(2, 0.05f);
  const float early = blocking->GetMaterial()->GetColor().a;
  EXPECT_LT(early, 1.0f);
  Frames(20, 0.05f);
  EXPECT_EQ(blocking->GetMaterial()->GetShader()->GetName(), "Transparent/Diffuse");
  EXPECT_NEAR(blocking->GetMaterial()->GetColor().a, 0.25f, 1e-3f);
  EXPECT_EQ(aside->GetSharedMaterial()->GetShader()->GetName(), "Standard");
  // The wall is restored and faded again every frame, yet it must appear in the list once; entries
  // may not pile up.
  EXPECT_EQ(keep->listLastRend.size(), 1u);

  // The sight line now runs along z -10 and never reaches the walls around z 0.
  role->SetPosition({20, 0, -10});  // the wall no longer blocks: back to opaque, shader kept
  Frames(20, 0.05f);
  EXPECT_NEAR(blocking->GetMaterial()->GetColor().a, 1.0f, 1e-4f);
  EXPECT_EQ(blocking->GetMaterial()->GetShader()->GetName(), "Transparent/Diffuse");
  EXPECT_TRUE(keep->listLastRend.empty());

  // Both sources of the role are cleared, since either one could still supply it.
  battle.lead = nullptr;  // no role any more: the last one is kept
  offline.lead = nullptr;
  Frames(1);
  EXPECT_EQ(keep->tar.Get(), role);
}

TEST_F(ScreenEffectTest, DepthOfFieldBlursDownSampledAndCombines) {
  GameObject* cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* dof = cameraObject->AddComponent<DepthOfFiled>();
  EXPECT_EQ(camera->GetDepthTextureMode(), engine::DepthTextureMode::Depth);
  ASSERT_TRUE(dof->dMaterial);
  engine::RenderCamera(*camera);
  auto blits = Graphics::TakeBlits();
  // One down-sampled copy, three iterations of two passes each and one final combine make 8 blits.
  ASSERT_EQ(blits.size(), 1u + 2 * 3 + 1);
  EXPECT_EQ(blits[0].width, 960);  // down-sampled copy
  EXPECT_EQ(blits[0].height, 540);
  EXPECT_FLOAT_EQ(blits[1].material->GetFloat("_BlurSize"), 1);
  EXPECT_EQ(blits[2].pass, 1);
  // Index 5 is the first pass of the third iteration. The blur size grows by 0.6 per iteration, so
  // here it is 1 + 2 * 0.6 = 2.2.
  EXPECT_FLOAT_EQ(blits[5].material->GetFloat("_BlurSize"), 1 + 2 * 0.6f);
  EXPECT_EQ(blits[7].pass, 2);
  EXPECT_EQ(blits[7].destination, nullptr);
  EXPECT_FLOAT_EQ(blits[7].material->GetFloat("_FocusRange"), 5);
  EXPECT_NE(blits[7].material->GetTexture("_BlurTex"), nullptr);
  // Each temporary texture taken during the render has been given back; a leak would show up as a
  // count above 0.
  EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0);

  struct Case {
    int iterations, downSample;
    float range;
    std::size_t blits;
    int width;
    float focusRange;
  };
  // The width is 1920 divided by the down-sample value, with 0 and -3 treated as 1. The shader's
  // focus range is (1 - range) * 10, so 1 gives 0, 0.5 gives 5 and 0 gives 10. Zero iterations
  // leave only the copy and the combine.
  for (const Case c : {Case{0, 2, 1, 2, 960, 0}, Case{1, 0, 0, 4, 1920, 10}, Case{1, -3, 0.5f, 4, 1920, 5}}) {
    dof->BlurIterations = c.iterations;
    dof->BlurDownSample = c.downSample;
    dof->FocusRange = c.range;
    engine::RenderCamera(*camera);
    blits = Graphics::TakeBlits();
    ASSERT_EQ(blits.size(), c.blits) << c.iterations;
    EXPECT_EQ(blits[0].width, c.width);
    EXPECT_FLOAT_EQ(blits.back().material->GetFloat("_FocusRange"), c.focusRange);
  }

  auto* focus = GameObject::Create("Focus")->GetTransform();
  focus->SetPosition({0, 0, 100.3f});
  dof->FocusOn = focus;
  Frames(1);
  // The distance is mapped from the clip range to 0..1: with planes at 0.3 and 1000, a target at
  // 100.3 gives (100.3 - 0.3) / (1000 - 0.3), about 0.1.
  EXPECT_NEAR(dof->FocusDistance, 100.0f / (1000 - 0.3f), 1e-5f);

  dof->dMaterial = nullptr;  // without the material the picture passes through
  engine::RenderCamera(*camera);
  blits = Graphics::TakeBlits();
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].material, nullptr);
}

TEST_F(ScreenEffectTest, PostProcessingConfWritesItsDepthOfFieldIntoTheProfileEveryFrame) {
  auto profile = std::make_shared<postfx::PostProcessProfile>("Match");
  auto authored = profile->AddSettings<postfx::DepthOfField>();
  authored->focusDistance.value = 7;
  GameObject* holder = GameObject::Create("Conf");
  // Kept inactive until the profile is assigned, because activation reads the authored focus
  // distance of 7 from it.
  holder->SetActive(false);
  auto* conf = holder->AddComponent<PostProcessingConf>();
  conf->profile = profile;
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(conf->focusDistance, 7);
  conf->focusDistance = 3;
  conf->active = false;
  Frames(1);
  const auto written = profile->TryGetSettings<postfx::DepthOfField>();
  ASSERT_TRUE(written);
  // The frame replaces the authored settings object and does not edit it; the size of 1 below
  // shows that the old one was removed.
  EXPECT_NE(written, authored);
  EXPECT_FALSE(written->enabled.value);
  // Switching off clears the enabled and override flags, but the value 3 is still written.
  EXPECT_FALSE(written->focusDistance.overrideState);
  EXPECT_FLOAT_EQ(written->focusDistance.value, 3);
  EXPECT_EQ(profile->Settings().size(), 1u);
  conf->active = true;
  Frames(1);
  // Fetched again because a frame can put a new settings object into the profile, which would
  // leave the earlier pointer stale.
  EXPECT_TRUE(profile->TryGetSettings<postfx::DepthOfField>()->aperture.overrideState);
}

}  // namespace
}  // namespace Presentation

#include "platform/engine/rendering/RenderTexture.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/RenderingTypes.h"

namespace engine {
namespace {

// Blurs into a half-size temporary and back, through two passes of its material.
class HalfBlur : public Behaviour, public ImageEffect {
 public:
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    RenderTexture* half = RenderTexture::GetTemporary(source->Width() / 2, source->Height() / 2);
    material->SetFloat("_Size", 1);
    Graphics::Blit(source, half, material.get(), 0);
    material->SetFloat("_Size", 2);
    Graphics::Blit(half, destination, material.get(), 1);
    RenderTexture::ReleaseTemporary(half);
  }
  std::shared_ptr<Material> material = std::make_shared<Material>("Blur", Shader::Find("Standard"));
};

TEST(RenderTexture, CamerasRunTheirImageEffectsAndBlitsAreRecorded) {
  Engine engine;  // a 1920x1080 screen
  RegisterRenderingTypes();
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  RenderCamera(*camera);  // no effect: the image is copied to the screen
  auto blits = Graphics::TakeBlits();
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].destination, nullptr);
  EXPECT_EQ(blits[0].width, 1920);

  camera->GetGameObject()->AddComponent<HalfBlur>();
  RenderCamera(*camera);
  blits = Graphics::TakeBlits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].width, 960);
  EXPECT_EQ(blits[0].pass, 0);
  EXPECT_FLOAT_EQ(blits[0].material->GetFloat("_Size"), 1);  // as it stood at the blit
  EXPECT_FLOAT_EQ(blits[1].material->GetFloat("_Size"), 2);
  EXPECT_EQ(blits[1].destination, nullptr);
  EXPECT_EQ(RenderTexture::TemporaryCount(), 0);  // every temporary went back

  RenderTexture* a = RenderTexture::GetTemporary(0, -3);
  EXPECT_EQ(a->Width(), 1);
  EXPECT_NE(RenderTexture::GetTemporary(1, 1), a);  // a handed-out one is not handed out again
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(1, 1), a);
}

}  // namespace
}  // namespace engine

/*
 * Builds a blurred, smaller copy of the camera image and lets the shader mix it with the sharp one
 * by depth. RegisterShader has to run before OnEnable, which looks the shader up by name and makes
 * the material from it. Update keeps FocusDistance on the focus object, and OnRenderImage passes
 * the settings to the material and runs the passes. The working buffers are borrowed from the
 * temporary pool and given back within the same call.
 */
#include "presentation/screen/DepthOfFiled.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/rendering/Shader.h"

namespace Presentation {

using engine::Graphics;
using engine::RenderTexture;

void DepthOfFiled::RegisterShader() {
  using Type = engine::ShaderPropertyType;
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kShader, std::vector<engine::ShaderProperty>{{"_FocusDistance", Type::Float, {}},
                                                   {"_FocusRange", Type::Float, {}},
                                                   {"_BlurSize", Type::Float, {1, 0, 0, 0}},
                                                   {"_BlurTex", Type::Texture, {}}}));
}

void DepthOfFiled::ReadProperties(const engine::PropertyMap& p) {
  FocusDistance = p.GetFloat("FocusDistance", FocusDistance);
  FocusRange = p.GetFloat("FocusRange", FocusRange);
  BlurSpread = p.GetFloat("BlurSpread", BlurSpread);
  BlurIterations = p.GetInt("BlurIterations", BlurIterations);
  BlurDownSample = p.GetInt("BlurDownSample", BlurDownSample);
}

void DepthOfFiled::Awake() {
  // A camera assigned beforehand is kept. Awake comes before OnEnable, which needs the camera to
  // request the depth texture.
  if (!camera) camera = GetComponent<engine::Camera>();
}

void DepthOfFiled::OnEnable() {
  if (engine::Camera* c = camera.Get()) c->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  const auto shader = engine::Shader::Find(kShader);
  dMaterial = shader ? std::make_shared<engine::Material>("DepthOfFiled", shader) : nullptr;
}

void DepthOfFiled::Update() {
  const engine::Transform* focus = FocusOn.Get();
  const engine::Camera* c = camera.Get();
  if (focus == nullptr || c == nullptr) return;
  const float near = c->NearClipPlane();
  // Uses the difference in world z. With near 1, far 101, the camera at z 0 and the focus at z 50
  // this gives (50 - 0 - 1) / 100 = 0.49. Without a focus object the configured value stays.
  FocusDistance = (focus->Position().z - c->GetTransform()->Position().z - near) / (c->FarClipPlane() - near);
}

void DepthOfFiled::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  if (!dMaterial || source == nullptr) {
    Graphics::Blit(source, destination);
    return;
  }
  dMaterial->SetFloat("_FocusDistance", FocusDistance);
  // The scale is inverted: a FocusRange of 0 sends 10, 0.5 sends 5 and 1 sends 0.
  dMaterial->SetFloat("_FocusRange", 10 - FocusRange * 10);
  // A divisor below 1 would make an empty or oversized buffer.
  const int divisor = std::max(BlurDownSample, 1);
  RenderTexture* buffer = RenderTexture::GetTemporary(source->Width() / divisor, source->Height() / divisor);
  buffer->filterMode = engine::FilterMode::Bilinear;
  Graphics::Blit(source, buffer);
  for (int i = 0; i < BlurIterations; ++i) {
    // The first round uses size 1 whatever the spread; with a spread of 0.6 the three rounds use
    // 1, 1.6 and 2.2.
    dMaterial->SetFloat("_BlurSize", BlurSpread * static_cast<float>(i) + 1);
    RenderTexture* across = RenderTexture::GetTemporary(buffer->Width(), buffer->Height());
    Graphics::Blit(buffer, across, dMaterial.get(), 0);
    // Each buffer is released once its content has been drawn into the next, so one buffer is left
    // after the loop. With no iterations that is the plain down-sampled copy.
    RenderTexture::ReleaseTemporary(buffer);
    buffer = RenderTexture::GetTemporary(across->Width(), across->Height());
    Graphics::Blit(across, buffer, dMaterial.get(), 1);
    RenderTexture::ReleaseTemporary(across);
  }
  // The pointer is built on an empty owner, so the material refers to the buffer without owning it
  // and will not delete a pooled texture.
  dMaterial->SetTexture("_BlurTex", std::shared_ptr<engine::Texture>(std::shared_ptr<void>{}, buffer));
  Graphics::Blit(source, destination, dMaterial.get(), 2);
  // Cleared before the release so that the material does not keep pointing at a buffer that has
  // gone back to the pool.
  dMaterial->SetTexture("_BlurTex", nullptr);
  RenderTexture::ReleaseTemporary(buffer);
}

}  // namespace Presentation

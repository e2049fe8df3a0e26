#pragma once
// A camera image effect that blurs the picture outside a focal band: the image is down-sampled by
// BlurDownSample (at least 1), blurred BlurIterations times by the effect shader's two directional
// passes (the blur growing by BlurSpread each time) and combined with the sharp image by depth in
// its third pass. FocusDistance is normalised between the near (0) and far (1) clip planes; a focus
// object sets it every frame. Without the effect material the image passes through unchanged.
// Main thread only.
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/RenderTexture.h"

namespace Presentation {

class DepthOfFiled : public engine::Behaviour, public engine::ImageEffect {
 public:
  static constexpr const char* kShader = "Custom/DepthOfFiled";

  bool ShowGizmosWire = true;
  engine::Ref<engine::Transform> FocusOn;
  float FocusDistance = 0.5f;
  float FocusRange = 0.5f;
  float BlurSpread = 0.6f;
  int BlurIterations = 3;
  int BlurDownSample = 2;
  std::shared_ptr<engine::Material> dMaterial;
  engine::Ref<engine::Camera> camera;

  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  // "FocusDistance", "FocusRange", "BlurSpread", "BlurIterations", "BlurDownSample".
  void ReadProperties(const engine::PropertyMap& properties) override;

  // The effect shader and its inputs (registered with the presentation's types).
  static void RegisterShader();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Presentation

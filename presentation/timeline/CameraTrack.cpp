/*
 * Applies a clip's camera settings and later puts the previous ones back. ProcessFrame finds the
 * camera, saves its look and applies the clip's, once per graph; Apply and Restore then switch
 * between the two.
 */
#include "presentation/timeline/CameraTrack.h"

#include "platform/engine/physics/LayerMask.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> CameraTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<CameraTrackBehaviour>();
  behaviour->clearFlags = clearFlags;
  behaviour->background = background;
  behaviour->cullingMask = cullingMaskLayerName;
  return behaviour;
}

int CameraTrackBehaviour::StructureLayerMaskValue() const {
  int mask = 0;
  for (const std::string& name : cullingMask) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // Unknown names give a negative layer and must be skipped, as shifting by a negative count is
    // undefined. Layers 9 and 5 give 512 | 32 = 544.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void CameraTrackBehaviour::Apply() {
  engine::Camera* c = camera.Get();
  if (c == nullptr) return;
  c->SetClearFlags(clearFlags);
  c->SetBackgroundColor(background);
  c->SetCullingMask(StructureLayerMaskValue());
}

void CameraTrackBehaviour::Restore() {
  engine::Camera* c = camera.Get();
  if (c == nullptr) return;
  c->SetClearFlags(lastClearFlags);
  c->SetBackgroundColor(lastBackground);
  c->SetCullingMask(lastCullingMask);
}

void CameraTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* binding) {
  if (!fristFrame) return;
  fristFrame = false;
  camera = dynamic_cast<engine::Camera*>(binding);
  const engine::Camera* c = camera.Get();
  if (c == nullptr) return;
  // Save before Apply, or Restore would bring back the clip's own look.
  lastClearFlags = c->ClearFlags();
  lastBackground = c->BackgroundColor();
  lastCullingMask = c->CullingMask();
  Apply();
}

void CameraTrackBehaviour::OnBehaviourPlay() {
  // At the very first play the camera is not known yet: the first frame step applies the look.
  if (!fristFrame) Apply();
}

void CameraTrackBehaviour::OnGraphStop() {
  // Makes the next play look up the camera and save its look afresh.
  fristFrame = true;
  Restore();
}

}  // namespace Presentation

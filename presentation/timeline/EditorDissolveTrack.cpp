/*
 * CreateBehaviour hands the authored values to the behaviour, whose first frame step saves the
 * material's values before anything is written. Steps while toChange is set write the new ones,
 * and pause or stop puts the saved ones back through Restore.
 */
#include "presentation/timeline/EditorDissolveTrack.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> EditorDissolveTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<EditorDissolveTracBehaviour>();
  behaviour->textrue = textrue;
  behaviour->rimNormalMap = rimNormalMap;
  behaviour->rimPower = rimPower;
  return behaviour;
}

void EditorDissolveTracBehaviour::OnGraphStart() {
  fristFrame = true;
  toChange = false;
}

void EditorDissolveTracBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/,
                                               engine::Object* binding) {
  if (fristFrame) {
    fristFrame = false;
    const auto* renderer = dynamic_cast<const engine::Renderer*>(binding);
    // Without a renderer or material this stays null, and the later writes and restores are
    // skipped.
    material = renderer ? renderer->GetSharedMaterial() : nullptr;
    if (material) {
      lastTextrue = material->GetTexture(kTexture);
      lastRimNormalMap = material->GetTexture(kRimNormalMap);
      lastRimPower = material->GetFloat(kRimPower);
    }
  }
  if (!toChange || !material) return;
  if (textrue) material->SetTexture(kTexture, textrue);
  if (rimNormalMap) material->SetTexture(kRimNormalMap, rimNormalMap);
  // 0 is a real value here, and the asset's default, so an asset left unedited does set the rim
  // power to 0.
  if (rimPower != -1) material->SetFloat(kRimPower, rimPower);
}

void EditorDissolveTracBehaviour::OnBehaviourPause() {
  toChange = false;
  Restore();
}

void EditorDissolveTracBehaviour::Restore() {
  if (!material) return;
  material->SetTexture(kTexture, lastTextrue);
  material->SetTexture(kRimNormalMap, lastRimNormalMap);
  material->SetFloat(kRimPower, lastRimPower);
}

}  // namespace Presentation

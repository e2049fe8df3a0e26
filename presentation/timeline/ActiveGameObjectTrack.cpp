/*
 * Turns a list of object names into active states while a clip plays. The asset copies its list
 * into a new behaviour; the first frame step resolves the names once, and later steps reuse the
 * result through Apply.
 */
#include "presentation/timeline/ActiveGameObjectTrack.h"

#include "presentation/timeline/ObjectSearch.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> ActiveGameObjectTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<ActiveGameObjectTrackBehaviour>();
  behaviour->activeGameObjectConfList = activeGameObjectConfList;
  return behaviour;
}

void ActiveGameObjectTrackBehaviour::OnGraphStart() {
  valuationObjectList.reset();
  firstFrame = true;
  show = false;
}

void ActiveGameObjectTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/,
                                                  engine::Object* binding) {
  if (firstFrame) {
    firstFrame = false;
    // A binding of another type, or none, leaves valuationTran as it was.
    if (auto* bound = dynamic_cast<engine::Transform*>(binding)) valuationTran = bound;
    // A null root makes FindNamed search the whole scene.
    const engine::Transform* root = valuationTran.Get();
    valuationObjectList.emplace();
    for (const auto& conf : activeGameObjectConfList) {
      engine::GameObject* found = FindNamed(root, conf.gameObjectName);
      if (found == nullptr) ReportMissing(conf.gameObjectName);
      // A scene-wide search keeps its miss in the list; under a root only finds count.
      if (found != nullptr || root == nullptr) valuationObjectList->emplace_back(found);
    }
  }
  Apply();
}

void ActiveGameObjectTrackBehaviour::Apply() {
  // A pause or stop can come before the first frame step, when no list exists yet.
  if (!valuationObjectList) return;
  for (const auto& object : *valuationObjectList)
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

// Clears the flag first, because Apply writes whatever show holds.
void ActiveGameObjectTrackBehaviour::Hide() {
  show = false;
  Apply();
}

}  // namespace Presentation

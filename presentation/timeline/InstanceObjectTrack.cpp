/*
 * OnBehaviourPlay only raises toInstance; the next frame step refreshes the bound transform and
 * calls Spawn, which lowers the flag, so each play spawns once. Remove lowers it too, so a clip
 * paused before its first step spawns nothing.
 */
#include "presentation/timeline/InstanceObjectTrack.h"

#include "presentation/timeline/ObjectSearch.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> InstanceObjectTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<InstanceObjectTrackBehaviour>();
  behaviour->parentObjectName = parentObjectName;
  behaviour->instanceObjectName = instanceObjectName;
  behaviour->prefab = prefab;
  behaviour->isPersistence = isPersistence;
  behaviour->offects = offects;
  return behaviour;
}

void InstanceObjectTrackBehaviour::OnGraphStart() {
  fristFrame = true;
  toInstance = false;
}

void InstanceObjectTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* binding) {
  if (auto* bound = dynamic_cast<engine::Transform*>(binding)) bindTran = bound;
  if (toInstance) Spawn();
}

void InstanceObjectTrackBehaviour::Spawn() {
  toInstance = false;
  // A copy left from an earlier play goes first, isPersistence or not, so this behaviour holds one
  // at a time.
  engine::Object::DestroyImmediate(instanceObj.Get());
  engine::GameObject* instance = prefab ? prefab->Instantiate() : engine::GameObject::Create("New Game Object");
  instanceObj = instance;
  engine::Transform* root = bindTran.Get();
  if (!parentObjectName.empty()) {
    if (engine::GameObject* parent = FindNamed(root, parentObjectName)) {
      instance->GetTransform()->SetParent(parent->GetTransform(), true);
      // Set after parenting, so the offsets are measured from the named parent.
      instance->GetTransform()->SetLocalEulerAngles(offects.rotation);
      instance->GetTransform()->SetLocalPosition(offects.position);
    } else {
      // The copy is still kept and named, but gets no parent here.
      ReportMissing(parentObjectName);
    }
  } else if (root != nullptr) {
    // offects is not applied on this path.
    instance->GetTransform()->SetParent(root, true);
  }
  if (!instanceObjectName.empty()) instance->SetName(instanceObjectName);
}

void InstanceObjectTrackBehaviour::Remove() {
  if (!isPersistence) engine::Object::DestroyImmediate(instanceObj.Get());
  toInstance = false;
}

}  // namespace Presentation

/*
 * Keeps a list of the other roles' objects inside the trigger, with one entry per entered
 * collider, by applying the same filter on entry and on exit.
 */
#include "match/views/ShootBallCheckAreaCollider.h"

#include <algorithm>

#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/LeadCtrl.h"

namespace Match {
namespace {

bool IsOtherRole(const engine::GameObject& object) {
  return object.GetComponent<FrameSync::CtrlBase>() != nullptr &&
         object.GetComponent<FrameSync::LeadCtrl>() == nullptr;
}

}  // namespace

void ShootBallCheckAreaCollider::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (IsOtherRole(*object)) gameObjectColliderList.emplace_back(object);
}

void ShootBallCheckAreaCollider::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!IsOtherRole(*object)) return;
  const auto found = std::find(gameObjectColliderList.begin(), gameObjectColliderList.end(), object);
  // An exit without a listed entry is ignored, since erasing at end() is undefined behaviour.
  if (found != gameObjectColliderList.end()) gameObjectColliderList.erase(found);
}

}  // namespace Match

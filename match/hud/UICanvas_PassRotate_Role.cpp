/*
 * Switches pass pivots on and sizes them by the distance to their targets.
 */
#include "match/hud/UICanvas_PassRotate_Role.h"

#include "platform/engine/GameObject.h"

namespace Match {

void UICanvas_PassRotate_Role::SetRotate(engine::Vector3 dir) {
  if (m_Point) m_Point->SetRotation(engine::Quaternion::LookRotation(dir));
}

void UICanvas_PassRotate_Role::ShowPoint(engine::Transform* point, const engine::Transform* target, bool isShow) {
  // The length is measured only on the change from hidden to shown, so a repeated show keeps the
  // old one.
  if (point == nullptr || point->GetGameObject()->ActiveSelf() == isShow) return;
  point->GetGameObject()->SetActive(isShow);
  if (!isShow || target == nullptr) return;
  const engine::Vector3 own = GetTransform()->Position();
  const engine::Vector3 to = target->Position();
  // Height is left out: a target 10 units away on the ground gives a depth of 3.7.
  const float distance = engine::Vector3::Distance({own.x, 0.0f, own.z}, {to.x, 0.0f, to.z});
  point->SetLocalScale({1.0f, 1.0f, distance * kLengthScale});
}

}  // namespace Match

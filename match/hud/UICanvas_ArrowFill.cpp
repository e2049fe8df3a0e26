/*
 * Turns, fills and scales a direction arrow. Awake looks up the mesh, tip and material that the
 * fill and GetArrowDir depend on. The turning methods all write the world rotation of
 * m_ArrowTrans, and the limited ones first ask LimitBehindParent whether the direction needs
 * snapping.
 */
#include "match/hud/UICanvas_ArrowFill.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/rendering/Renderer.h"

namespace Match {

using engine::Quaternion;
using engine::Vector3;

void UICanvas_ArrowFill::Awake() {
  if (m_ArrowTrans && m_ArrowTrans->ChildCount() > 0) {
    m_StartPos = m_ArrowTrans->GetChild(0);
    if (m_StartPos->ChildCount() > 0) m_EndPos = m_StartPos->GetChild(0);
    if (auto* renderer = m_StartPos->GetGameObject()->GetComponent<engine::Renderer>())
      m_Material = renderer->GetMaterial();
    // The fixed yaw sits on the child, leaving the root's rotation free for the directions.
    m_StartPos->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  }
  GetGameObject()->SetActive(false);
}

void UICanvas_ArrowFill::SetUIShow(bool isShow) { GetGameObject()->SetActive(isShow); }

void UICanvas_ArrowFill::SetDir(Vector3 dir) {
  if (m_ArrowTrans) m_ArrowTrans->SetRotation(Quaternion::LookRotation(dir));
}

void UICanvas_ArrowFill::SetRotate(Vector3 dir) {
  if (!m_ArrowTrans) return;
  // At speed 7, a frame of 0.02 s covers 0.14 of the remaining turn. Frames longer than 1/7 s
  // clamp to 1 and land on dir.
  const float t = engine::Mathf::Clamp01(m_RotateSpeed * engine::Time::DeltaTime());
  m_ArrowTrans->SetRotation(Quaternion::Slerp(m_ArrowTrans->Rotation(), Quaternion::LookRotation(dir), t));
}

void UICanvas_ArrowFill::SetRotateNoLerp(Vector3 euler) {
  if (m_ArrowTrans) m_ArrowTrans->SetRotation(Quaternion::Euler(euler));
}

// A dir 135 degrees from forward and 45 from right snaps to right; a tie at 90 degrees also goes
// right. Without a parent it returns false, so the callers turn without a limit.
bool UICanvas_ArrowFill::LimitBehindParent(Vector3 dir) {
  const engine::Transform* parent = GetTransform()->Parent();
  if (parent == nullptr || !m_ArrowTrans || Vector3::Angle(parent->Forward(), dir) <= 90.0f) return false;
  const Vector3 right = parent->Right();
  m_ArrowTrans->SetRotation(Quaternion::LookRotation(Vector3::Angle(right, dir) <= 90.0f ? right : -right));
  return true;
}

void UICanvas_ArrowFill::SetLimitRotate(Vector3 dir) {
  if (!LimitBehindParent(dir)) SetRotate(dir);
}

void UICanvas_ArrowFill::SetLimitRotateNoLerp(Vector3 dir) {
  if (!LimitBehindParent(dir)) SetDir(dir);
}

void UICanvas_ArrowFill::SetHeight(float process) {
  if (m_Material) m_Material->SetFloat(kProgressProperty, process);
}

void UICanvas_ArrowFill::SetSize(float size) {
  // Size 7.6 gives a depth scale of 2. Width and height are reset to 1, and the scaled object is
  // this component's own first child.
  if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->SetLocalScale({1.0f, 1.0f, size / kSizeUnit});
}

Vector3 UICanvas_ArrowFill::GetArrowDir() const noexcept {
  if (!m_StartPos || !m_EndPos) return Vector3::Zero();
  return (m_EndPos->Position() - m_StartPos->Position()).Normalized();
}

}  // namespace Match

/*
 * Draws a ground line from its own object to a moving target by turning, stretching and tiling a
 * mesh under a pivot. Showing it stores the target and snaps the pivot round; each frame update
 * then copies the target's position to a marker and redraws towards that marker. If the target
 * goes away, the marker keeps its last position and the line still points there.
 */
#include "match/hud/UICanvasPassBallLine.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/rendering/Renderer.h"

namespace Match {
namespace {

using engine::Quaternion;
using engine::Vector3;

Vector3 Flat(Vector3 v) noexcept { return {v.x, 0.0f, v.z}; }

}  // namespace

// Takes the material from the pivot's first grandchild and keeps it. While none is found, each
// showing with a target tries again.
void UICanvasPassBallLine::FetchMaterial() {
  if (m_Mat || !m_TranPoint || m_TranPoint->ChildCount() == 0) return;
  engine::Transform* holder = m_TranPoint->GetChild(0);
  if (holder->ChildCount() == 0) return;
  if (auto* renderer = holder->GetChild(0)->GetGameObject()->GetComponent<engine::Renderer>())
    m_Mat = renderer->GetMaterial();
}

void UICanvasPassBallLine::ChangeState(bool enable, engine::Transform* target) {
  if (target != nullptr) {
    targetTran = target;
    const Vector3 toward = Flat(target->Position() - GetTransform()->Position());
    // Faces the target at once, so a reused line does not swing round from its previous direction.
    // A zero direction is skipped because it gives no rotation.
    if (m_TranPoint && toward != Vector3::Zero()) m_TranPoint->SetRotation(Quaternion::LookRotation(toward));
    FetchMaterial();
  }
  IsEnable = enable;
  GetGameObject()->SetActive(enable);
}

void UICanvasPassBallLine::FrameUpdate() {
  if (!IsEnable) return;
  if (targetTran && selfTargetTrans) selfTargetTrans->SetPosition(targetTran->Position());
  Draw();
}

void UICanvasPassBallLine::Draw() {
  if (!selfTargetTrans || !m_TranPoint) return;
  const Vector3 own = GetTransform()->Position();
  const Vector3 end = selfTargetTrans->Position();
  // Height is ignored: from (0, 0, 0) to (3, 2, 4) the length is 5.
  const float length = Vector3::Distance(Flat(own), Flat(end));
  // The tiling grows with the length, so the pattern repeats along a longer line instead of
  // stretching.
  if (m_Mat) m_Mat->SetVector(kTilingProperty, {1.0f, length / kTileLength * Acc, 0.0f, 0.0f});
  m_TranPoint->SetLocalScale({1.0f, 1.0f, length * kLengthScale});
  const Vector3 toward = Flat(end - own);
  if (toward == Vector3::Zero()) return;  // no direction to face
  // The share of the remaining turn made this frame; the clamp stops a long frame from turning
  // past the target.
  const float follow = engine::Mathf::Clamp01(engine::Time::DeltaTime() * m_Speed * 100.0f);
  m_TranPoint->SetRotation(Quaternion::Slerp(m_TranPoint->Rotation(), Quaternion::LookRotation(toward), follow));
}

}  // namespace Match

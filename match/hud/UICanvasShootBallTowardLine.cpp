/*
 * Places the end of the shot line each frame. SetShootDir stores the direction and turns the
 * pivot; FrameUpdate then casts for a wall, chooses an end from the shot power or the pass target,
 * pulls it back to the wall and lets the base class draw.
 */
#include "match/hud/UICanvasShootBallTowardLine.h"

#include "match/hud/HudServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"

namespace Match {
namespace {

using engine::Vector3;

Vector3 Flat(Vector3 v) noexcept { return {v.x, 0.0f, v.z}; }

}  // namespace

// Runs from Awake and again before a colour change, so a renderer assigned after Awake is still
// picked up. Once filled, the list is not fetched again.
void UICanvasShootBallTowardLine::TakeMaterials() {
  if (materials.empty() && meshRenderer) materials = meshRenderer->GetMaterials();
}

void UICanvasShootBallTowardLine::ChangeState(bool enable) {
  if (enable) FetchMaterial();
  IsEnable = enable;
  GetGameObject()->SetActive(enable);
}

void UICanvasShootBallTowardLine::SetShootDir(Vector3 dir) {
  shootDir = Flat(dir);
  if (shootDir == Vector3::Zero()) {
    // A later non-zero direction does not bring the line back; that takes ChangeState(true).
    ChangeState(false);
    return;
  }
  if (m_TranPoint) m_TranPoint->SetRotation(engine::Quaternion::LookRotation(dir));
}

void UICanvasShootBallTowardLine::SetColorPassBallOrShootBall(bool passBall) {
  isPassBall = passBall;
  TakeMaterials();
  if (!materials.empty() && materials[0]) materials[0]->SetColor(passBall ? passBallColor : shootBallColor);
}

void UICanvasShootBallTowardLine::CastForWall(Vector3 from) {
  engine::RaycastHit hit;
  const int walls = engine::LayerMask::GetMask({kWallLayer});
  if (engine::Physics::Raycast(from, shootDir, hit, shootCheckDis, walls)) {
    shootLimitPos = hit.point;
  } else {
    // Normalised because shootDir keeps the pad's length: a direction of length 0.5 would
    // otherwise put the limit at 25 instead of 50.
    shootLimitPos = from + shootDir.Normalized() * shootCheckDis;
  }
}

void UICanvasShootBallTowardLine::FrameUpdate() {
  if (!IsEnable || !m_TranPoint || !selfTargetTrans || shootDir == Vector3::Zero()) return;
  const Vector3 pivot = m_TranPoint->Position();
  CastForWall(pivot);
  Vector3 end;
  if (!targetTran) {
    const Vector3 along = Flat((shootLimitPos - pivot).Normalized());
    // Tested against the end placed in the previous frame.
    const bool tooShort = Vector3::Distance(pivot, selfTargetTrans->Position()) < minShootBallLineLength;
    end = pivot + along * (tooShort ? minShootBallLineLength : shootBallScale * HudServices::ShootReach());
  } else if (isPassBall) {
    end = pivot + shootDir * Vector3::Distance(pivot, targetTran->Position());
  } else {
    return;  // a pass target without pass mode: the line waits
  }
  // With a wall 12 units away, a requested length of 20 ends at the wall.
  if (Vector3::Distance(pivot, end) > Vector3::Distance(pivot, shootLimitPos)) end = shootLimitPos;
  // The marker has to move before Draw, which measures the line up to it.
  selfTargetTrans->SetPosition(end);
  Draw();
}

}  // namespace Match

/*
 * Picks between two camera sets from where the lead role stands. Update stores the role's distance
 * in dis, then LateUpdate hands its z to UpdateCameraPos, which weighs both against the line and
 * the thresholds. A direct call to UpdateCameraPos uses the dis of the last Update, whatever
 * transform it is given.
 */
#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"

#include <cmath>

#include "platform/engine/PropertyMap.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation {
namespace {

// Without a battle the first half is assumed.
bool FirstHalf() {
  const MatchSceneLink* battle = MatchSceneLink::Battle();
  return battle == nullptr || battle->IsFirstHalf();
}

}  // namespace

void TargetGroupModeChangeCMvcam::ReadProperties(const engine::PropertyMap& p) {
  changeUpDis = p.GetFloat("changeUpDis", changeUpDis);
  changeDownDis = p.GetFloat("changeDownDis", changeDownDis);
  offset = p.GetFloat("offset", offset);
}

void TargetGroupModeChangeCMvcam::SetTargetGroupModeUpCameraEnabled(bool enabled) {
  // With true, entries not marked init go on and the init ones off; false does the reverse.
  for (const CMvcam& entry : cMvcams)
    if (camrig::VirtualCamera* camera = entry.virtualCamera.Get()) camera->SetEnabled(enabled != entry.init);
}

void TargetGroupModeChangeCMvcam::Update() {
  const MatchSceneLink* battle = MatchSceneLink::Battle();
  const engine::Transform* role = battle ? battle->LeadRole() : nullptr;
  if (role == nullptr) {
    dis = 0;
    return;
  }
  const engine::Vector3 p = role->Position();
  const bool firstHalf = battle->IsFirstHalf();
  // Must choose the same sign of offset as the branches of UpdateCameraPos. With offset 10, a team
  // 1 role in the first half at y 0, z 14 gives dis 4; x is ignored.
  const bool plus = (battle->LeadRoleTeam() == 1) == firstHalf;
  const float c = plus ? offset : -offset;
  dis = std::sqrt(p.y * p.y + (p.z - c) * (p.z - c));
}

void TargetGroupModeChangeCMvcam::LateUpdate() {
  const MatchSceneLink* battle = MatchSceneLink::Battle();
  const engine::Transform* role = battle ? battle->LeadRole() : nullptr;
  if (role != nullptr) UpdateCameraPos(role, battle->LeadRoleTeam());
}

void TargetGroupModeChangeCMvcam::UpdateCameraPos(const engine::Transform* tran, int teamFlag) {
  if (tran == nullptr) return;
  const float z = tran->Position().z;
  const bool firstHalf = FirstHalf();
  // Per team and half: the line, which side of it is "up", and which threshold each switch uses
  // (team 1 in the second half uses them the other way round).
  bool up = false;
  bool down = false;
  if (teamFlag == 1 && firstHalf) {
    up = z > offset && dis > changeUpDis;
    down = z < offset && dis > changeDownDis;
  } else if (teamFlag == 1) {
    up = z < -offset && dis > changeDownDis;
    down = z > -offset && dis > changeUpDis;
  } else if (firstHalf) {
    up = z < -offset && dis > changeUpDis;
    down = z > -offset && dis > changeDownDis;
  } else {
    up = z > offset && dis > changeUpDis;
    down = z < offset && dis > changeDownDis;
  }
  // When neither holds, on the line or within the threshold, the current set stays enabled.
  if (up) {
    SetTargetGroupModeUpCameraEnabled(true);
  } else if (down) {
    SetTargetGroupModeUpCameraEnabled(false);
  }
}

}  // namespace Presentation

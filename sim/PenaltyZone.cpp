/*
 * Releases a role from a penalty zone: off the zone's list, over to the exit spot, then a signal
 * to stop that player's timer.
 */
#include "sim/PenaltyZone.h"

#include "platform/simfw/SimTransform.h"
#include "sim/RoleBase.h"
#include "sim/Signals.h"

namespace Sim {

void PenaltyZone::OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept {
  // Removal doubles as the membership test, so a repeated call neither moves nor signals.
  if (!inZoneRoleList.IsAllocated() || !frame.ResolveList(inZoneRoleList).Remove(role)) return;
  const auto* spot = frame.GetComponent<simfw::SimTransform>(outPosEntityRef);
  if (auto* transform = frame.GetComponent<simfw::SimTransform>(role);
      transform != nullptr && spot != nullptr) {
    transform->position = spot->position;
  }
  if (const RoleBase* base = RoleBase::GetInstance(frame, role)) {
    frame.Signal(&ISignalStopPenaltyZoneTimer::StopPenaltyZoneTimer, base->playerRef.Index());
  }
}

}  // namespace Sim

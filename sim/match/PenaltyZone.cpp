/*
 * Keeps track of the roles inside a penalty area and switches the collider that closes it. Trigger
 * contacts on verified ticks add and remove roles and start or stop their timers by signal; a free
 * ball entering opens the area and the ball leaving closes it. OutPenaltyZone ejects one listed
 * role, and Clear empties the area when a half ends.
 */
#include "sim/match/PenaltyZone.h"

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/io/Signals.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace Sim {

namespace {

void StopZoneTimers(simfw::Frame& frame, EntityHandle role) noexcept {
  if (const RoleBase* base = RoleBase::GetInstance(frame, role)) {
    // The timers are addressed by player slot, not by entity, hence the detour through RoleBase.
    frame.Signal(&ISignalStopPenaltyZoneTimer::StopPenaltyZoneTimer, base->playerRef.Index());
  }
}

void SetBlocking(simfw::Frame& frame, EntityHandle blocker, bool enabled) noexcept {
  if (auto* collider = frame.GetComponent<simfw::SimCollider>(blocker)) collider->SetEnabled(enabled);
}

}  // namespace

void PenaltyZone::TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept {
  if (frame.IsPredicted() || contact.entity != zoneEntityRef) return;
  GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return;
  if (contact.other == game->football) {
    // A dribbled ball carried in leaves the area closed.
    if (game->canPickBall) SetBlocking(frame, colliderEntityRef, false);
    return;
  }
  // Roles that enter while play is stopped are neither listed nor timed. The ball was handled
  // above, so it opens the area in any phase.
  if (!game->openBall || !inZoneRoleList.IsAllocated()) return;
  const RoleBase* base = RoleBase::GetInstance(frame, contact.other);
  if (base == nullptr) return;
  frame.ResolveList(inZoneRoleList).Add(contact.other);
  frame.Signal(&ISignalStartPenaltyZoneTimer::StartPenaltyZoneTimer, base->playerRef.Index());
}

void PenaltyZone::TriggerExited(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept {
  if (frame.IsPredicted() || contact.entity != zoneEntityRef) return;
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return;
  if (contact.other == game->football) {
    SetBlocking(frame, colliderEntityRef, true);
    return;
  }
  // Unlike entering, leaving does not depend on openBall; otherwise a role walking out during a
  // stoppage would stay listed.
  if (inZoneRoleList.IsAllocated()) frame.ResolveList(inZoneRoleList).Remove(contact.other);
  StopZoneTimers(frame, contact.other);
}

void PenaltyZone::OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept {
  // Remove doubles as the membership test: a role that is not listed is neither moved nor has its
  // timers stopped.
  if (!inZoneRoleList.IsAllocated() || !frame.ResolveList(inZoneRoleList).Remove(role)) return;
  const auto* spot = frame.GetComponent<simfw::SimTransform>(outPosEntityRef);
  if (auto* transform = frame.GetComponent<simfw::SimTransform>(role);
      transform != nullptr && spot != nullptr) {
    // Only the position is taken from the marker; the role keeps its rotation.
    transform->position = spot->position;
  }
  StopZoneTimers(frame, role);
}

void PenaltyZone::Clear(simfw::Frame& frame) noexcept {
  if (inZoneRoleList.IsAllocated()) {
    auto list = frame.ResolveList(inZoneRoleList);
    // The timers are stopped while the list still names the roles; after Clear there would be
    // nobody left to signal.
    for (const EntityHandle role : list) StopZoneTimers(frame, role);
    list.Clear();
  }
  SetBlocking(frame, colliderEntityRef, true);
}

}  // namespace Sim

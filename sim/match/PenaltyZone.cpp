#include "sim/match/PenaltyZone.h"

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/io/Signals.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace Sim {

namespace {

void StopZoneTimers(simfw::Frame& frame, EntityHandle role) noexcept {
  if (const RoleBase* base = RoleBase::GetInstance(frame, role)) {
    frame.Signal(&ISignalStopPenaltyZoneTimer::StopPenaltyZoneTimer, base->playerRef.Index());
  }
}

void SetBlocking(simfw::Frame& frame, EntityHandle blocker, bool enabled) noexcept {
  if (auto* collider = frame.GetComponent<simfw::SimCollider>(blocker)) collider->SetEnabled(enabled);
}

// The ball glued to an ejected holder's foot goes along, as it does to the kick-off spot.
void MoveToSpot(simfw::Frame& frame, EntityHandle role, EntityHandle spot) noexcept {
  const auto* at = frame.GetComponent<simfw::SimTransform>(spot);
  if (auto* transform = frame.GetComponent<simfw::SimTransform>(role);
      transform != nullptr && at != nullptr) {
    transform->position = at->position;
    if (RoleBase* base = RoleBase::GetInstance(frame, role)) base->ToBindBall(frame);
  }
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
    Close(frame);
    return;
  }
  if (inZoneRoleList.IsAllocated()) frame.ResolveList(inZoneRoleList).Remove(contact.other);
  StopZoneTimers(frame, contact.other);
}

void PenaltyZone::OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept {
  if (!inZoneRoleList.IsAllocated() || !frame.ResolveList(inZoneRoleList).Remove(role)) return;
  MoveToSpot(frame, role, outPosEntityRef);
  StopZoneTimers(frame, role);
}

void PenaltyZone::Close(simfw::Frame& frame) noexcept {
  // Touching the collider is not inside it: a mover pushed out of it stops on its face.
  constexpr SimFixed kInside = SimFixed::FromRaw(-655);
  SetBlocking(frame, colliderEntityRef, true);
  const auto* blocker = frame.GetComponent<simfw::SimCollider>(colliderEntityRef);
  const auto* placed = frame.GetComponent<simfw::SimTransform>(colliderEntityRef);
  if (blocker == nullptr || placed == nullptr) return;
  const simfw::WorldShape area = blocker->InWorld(*placed);
  for (auto [entity, role, transform, mover] :
       frame.Filter<RoleBase, simfw::SimTransform, simfw::CharacterMover>()) {
    if (mover->ignoreLayers.Contains(blocker->layer) ||
        simfw::Separate(mover->Capsule(*transform), area, false).distance >= kInside) {
      continue;
    }
    if (inZoneRoleList.IsAllocated() && frame.ResolveList(inZoneRoleList).Contains(entity)) {
      OutPenaltyZone(frame, entity);
    } else {
      MoveToSpot(frame, entity, outPosEntityRef);
    }
  }
}

void PenaltyZone::Clear(simfw::Frame& frame) noexcept {
  if (inZoneRoleList.IsAllocated()) {
    auto list = frame.ResolveList(inZoneRoleList);
    for (const EntityHandle role : list) StopZoneTimers(frame, role);
    list.Clear();
  }
  Close(frame);
}

}  // namespace Sim

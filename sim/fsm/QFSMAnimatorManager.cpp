/*
 * Resets a role's state machine for its entity and slot, hands its clip package to the clip clock
 * and passes the same identity to the state dispatcher.
 */
#include "sim/fsm/QFSMAnimatorManager.h"

#include "platform/simfw/frame/Frame.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/fsm/QFSMAnimatorState.h"

namespace Sim {

void QFSMAnimatorManager::Init(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot) noexcept {
  playerEntityRef = entity;
  playerRef = slot;
  afterState = QFSMAnimatorEnum::None;
  currentState = QFSMAnimatorEnum::None;
  if (auto* clock = frame.GetComponent<QFSMAnimatorState>(entity)) {
    const auto* clips = frame.GetComponent<QAnimationClipManager>(entity);
    // Without a clip component the clock gets a default package, replacing what it held.
    clock->Init(clips == nullptr ? QAnimationClipManager{} : *clips);
  }
  qFSMAnimatorFactory.Init(slot, entity);
}

}  // namespace Sim

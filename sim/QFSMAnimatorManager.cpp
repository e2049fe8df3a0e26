/*
 * Runs the change protocol of a role's state machine. Init ties the machine to its entity and
 * player slot, and ChangeState records each accepted change and raises an event for that slot, so
 * Init must come first.
 */
#include "sim/QFSMAnimatorManager.h"

#include "platform/simfw/Frame.h"
#include "sim/Events.h"
#include "sim/QAnimationClipManager.h"
#include "sim/QFSMAnimatorState.h"

namespace Sim {

QFSMAnimatorManager* QFSMAnimatorManager::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<QFSMAnimatorManager>(entity);
}

void QFSMAnimatorManager::Init(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot) noexcept {
  playerEntityRef = entity;
  playerRef = slot;
  afterState = QFSMAnimatorEnum::None;
  currentState = QFSMAnimatorEnum::None;
  if (auto* clock = frame.GetComponent<QFSMAnimatorState>(entity)) {
    const auto* clips = frame.GetComponent<QAnimationClipManager>(entity);
    // An entity without a clip package gets a default one, so the clock drops any earlier
    // reference.
    clock->Init(clips == nullptr ? QAnimationClipManager{} : *clips);
  }
  qFSMAnimatorFactory.playerFSMRef.playerRef = slot;
  qFSMAnimatorFactory.playerFSMRef.playerEntityRef = entity;
}

bool QFSMAnimatorManager::ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState) noexcept {
  if (nextState == currentState) return false;
  // The old state is saved before it is overwritten: going from None to A to B leaves A here.
  afterState = currentState;
  currentState = nextState;
  Raise<EventFSMAnimator>(frame, qFSMAnimatorFactory.playerFSMRef.playerRef,
                          static_cast<std::int32_t>(nextState));
  return true;
}

}  // namespace Sim

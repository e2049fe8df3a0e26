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
    clock->Init(clips == nullptr ? QAnimationClipManager{} : *clips);
  }
  qFSMAnimatorFactory.Init(slot, entity);
}

bool QFSMAnimatorManager::ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState,
                                      const QFSMAnimatorFactory::RoleStateContext& role) noexcept {
  if (nextState == currentState) return false;
  if (!qFSMAnimatorFactory.ChangeState(frame, role, nextState, currentState)) return false;
  const QFSMAnimatorEnum old = currentState;
  afterState = old;
  currentState = nextState;
  if (old != QFSMAnimatorEnum::None) qFSMAnimatorFactory.Exit(frame, role, old);
  qFSMAnimatorFactory.Start(frame, role, nextState);
  return true;
}

void QFSMAnimatorManager::Update(simfw::Frame& frame, const QFSMAnimatorFactory::RoleStateContext& role) noexcept {
  if (currentState != QFSMAnimatorEnum::None) qFSMAnimatorFactory.Update(frame, role, currentState);
}

}  // namespace Sim

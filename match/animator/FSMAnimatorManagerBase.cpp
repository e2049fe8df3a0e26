/*
 * Carries out the moves between registered state objects. A request passes the registry lookup and
 * the current object's own check before any field is written, and Update drives whichever object
 * was last entered.
 */
#include "match/animator/FSMAnimatorManagerBase.h"

namespace Match {

FSMAnimatorManagerBase::FSMAnimatorManagerBase(engine::GameObject* model)
    : animatorGameObject(model), animator(model != nullptr ? model->GetComponent<engine::Animator>() : nullptr) {}

bool FSMAnimatorManagerBase::ChangeState(Sim::QFSMAnimatorEnum nextState) { return ChangeFullBodyState(nextState); }

bool FSMAnimatorManagerBase::ChangeFullBodyState(Sim::QFSMAnimatorEnum nextState) {
  if (nextState == currentFSMState) return false;
  const auto found = fSMAnimatorBaseDic.find(nextState);
  if (found == fSMAnimatorBaseDic.end()) return false;
  FSMAnimatorBase* old = currentFSMAnimator;
  // Asked before any write, so a refusal leaves the machine as it was; the first change has no
  // object to ask.
  if (old != nullptr && !old->ChangeState(nextState)) return false;
  afterFSMState = currentFSMState;
  currentFSMState = nextState;
  if (old != nullptr) old->Exit();
  currentFSMAnimator = found->second.get();
  currentFSMAnimator->Start();
  return true;
}

void FSMAnimatorManagerBase::Update() {
  if (currentFSMAnimator != nullptr) currentFSMAnimator->Update();
}

}  // namespace Match

/*
 * Looks the model's animator up once, when the state is built, and switches the bool named by the
 * state; the role view is looked up afresh at each id query.
 */
#include "match/animator/FSMAnimatorBase.h"

#include "match/animator/AnimatedRole.h"

namespace Match {

FSMAnimatorBase::FSMAnimatorBase(engine::GameObject* model, FSMAnimatorManagerBase* manager, Sim::QFSMAnimatorEnum state)
    : animator(model != nullptr ? model->GetComponent<engine::Animator>() : nullptr),
      state(state),
      stateStr(Sim::QFSMAnimatorName(state)),
      animatorGameObject(model),
      fSMAnimatorManagerBase(manager) {}

void FSMAnimatorBase::SetBool(bool on) {
  // The reference reads null once the animator is destroyed, and the change is dropped.
  if (engine::Animator* a = animator.Get()) a->SetBool(stateStr, on);
}

std::int32_t FSMAnimatorBase::RolePlayerId() const {
  engine::GameObject* model = animatorGameObject.Get();
  const AnimatedRole* role = model != nullptr ? model->GetComponent<AnimatedRole>() : nullptr;
  return role != nullptr ? role->RolePlayerId() : 0;
}

}  // namespace Match

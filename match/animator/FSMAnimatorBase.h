#pragma once
// One state of a client animator state machine: it stands for one simulation state and drives the
// animator bool named after that state's member name, on when the state starts and off when it
// exits. Subclasses add side effects (FSMAnimatorStates.h). Owned by its machine; main thread only.
#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {

class FSMAnimatorManagerBase;

class FSMAnimatorBase {
 public:
  // Finds the animator on `model` (none: the bool changes are dropped).
  FSMAnimatorBase(engine::GameObject* model, FSMAnimatorManagerBase* manager, Sim::QFSMAnimatorEnum state);
  virtual ~FSMAnimatorBase() = default;
  FSMAnimatorBase(const FSMAnimatorBase&) = delete;
  FSMAnimatorBase& operator=(const FSMAnimatorBase&) = delete;

  // May the machine leave this state for `nextState`: always.
  virtual bool ChangeState(Sim::QFSMAnimatorEnum /*nextState*/) { return true; }
  // The bool stateStr on.
  virtual void Start() { SetBool(true); }
  virtual void Update() {}
  // The bool stateStr off.
  virtual void Exit() { SetBool(false); }

  engine::Ref<engine::Animator> animator;
  Sim::QFSMAnimatorEnum state;
  std::string_view stateStr;  // the member name of `state`
  engine::Ref<engine::GameObject> animatorGameObject;
  FSMAnimatorManagerBase* fSMAnimatorManagerBase;

 protected:
  void SetBool(bool on);
  // The role's player id, from the role view on the model; 0 without one.
  [[nodiscard]] std::int32_t RolePlayerId() const;
};

}  // namespace Match

#pragma once
// The machine of a hero model: the 38 hero states (the table in the source), and a ChangeState that
// first asks the scripts whether the state plays on the upper-body layer only. Such a state is
// handed to PVPRoleManager.ChangeStateUpBody(machine, state, true) on every call, also when
// repeated, and the full-body machine (fields, state objects, bools) stays as it is; any other
// state takes the base protocol. FSMAnimatorManagerByKestrovan adds TestFancy. Main thread only.
#include "match/animator/FSMAnimatorManagerBase.h"

namespace Match {

class FSMAnimatorManagerRoleBase : public FSMAnimatorManagerBase {
 public:
  explicit FSMAnimatorManagerRoleBase(engine::GameObject* model);
  bool ChangeState(Sim::QFSMAnimatorEnum nextState) override;
};

class FSMAnimatorManagerByKestrovan : public FSMAnimatorManagerRoleBase {
 public:
  explicit FSMAnimatorManagerByKestrovan(engine::GameObject* model);
};

}  // namespace Match

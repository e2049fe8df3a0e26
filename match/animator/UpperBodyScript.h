#pragma once
// The two script functions through which the scripts own the upper-body animation layer of a hero
// (module PVPRoleManager). Main thread only.
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {

class FSMAnimatorManagerBase;

// PVPRoleManager.IsUpBodyState(state): true when the state plays on the upper-body layer only. Any
// first result but a boolean (none, a missing function, a script error) reads as false.
[[nodiscard]] bool IsUpBodyState(Sim::QFSMAnimatorEnum state);
// PVPRoleManager.ChangeStateUpBody(machine, state, enter); the result is not used.
void ChangeStateUpBody(FSMAnimatorManagerBase& machine, Sim::QFSMAnimatorEnum state, bool enter);

}  // namespace Match

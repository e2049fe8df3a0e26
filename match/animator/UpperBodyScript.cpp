/*
 * Carries the two upper-body calls to the script module, with states passed as plain integers.
 */
#include "match/animator/UpperBodyScript.h"

#include "framework/util/Util.h"
#include "match/animator/FSMAnimatorManagerBase.h"

namespace Match {

bool IsUpBodyState(Sim::QFSMAnimatorEnum state) {
  const ::lua::LuaValue args[] = {::lua::LuaValue(static_cast<std::int32_t>(state))};
  const auto results = Corvane::Util::CallMethod("PVPRoleManager", "IsUpBodyState", args);
  // The pointer reaches into results, which must stay alive until the answer is read.
  const bool* answer = results && !results->empty() ? (*results)[0].TryGet<bool>() : nullptr;
  return answer != nullptr && *answer;
}

void ChangeStateUpBody(FSMAnimatorManagerBase& machine, Sim::QFSMAnimatorEnum state, bool enter) {
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the machine, so
  // this must not be called from a machine's constructor.
  const ::lua::LuaValue args[] = {::lua::LuaValue(::lua::NativeObject::Share(machine.shared_from_this())),
                                  ::lua::LuaValue(static_cast<std::int32_t>(state)), ::lua::LuaValue(enter)};
  (void)Corvane::Util::CallMethod("PVPRoleManager", "ChangeStateUpBody", args);
}

}  // namespace Match

#pragma once
// What a script state must offer, as a table to check a state against: classes, enumerations and
// name tables by their dotted script name, each with the members scripts reach under their own
// names. Each library keeps the table of what it binds beside its tests and checks the client's
// state (LuaManager's, built with the binding steps) against it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaState.h"

namespace Corvane::testing {

struct ScriptClass {
  std::string_view name;
  std::vector<std::string_view> members;
};

// "Name" for every listed class or table the state lacks, "Name.member" for every listed member a
// script cannot reach; empty when the state offers everything listed.
[[nodiscard]] std::vector<std::string> Unreachable(::lua::LuaState& state, const std::vector<ScriptClass>& surface);

}  // namespace Corvane::testing

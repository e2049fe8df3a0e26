/*
 * Compares a script state with a table of expected names and collects the gaps in table order.
 */
#include "framework/testing/ScriptSurface.h"

#include "platform/lua/Class.h"

namespace Corvane::testing {

std::vector<std::string> Unreachable(::lua::LuaState& state, const std::vector<ScriptClass>& surface) {
  std::vector<std::string> missing;
  for (const ScriptClass& cls : surface) {
    if (!::lua::HasTable(state, cls.name)) {
      // A missing table is reported once under its own name; its members are skipped, as none
      // could be reached.
      missing.emplace_back(cls.name);
      continue;
    }
    for (const std::string_view member : cls.members)
      if (!::lua::HasMember(state, cls.name, member)) missing.push_back(std::string(cls.name) + "." + std::string(member));
  }
  return missing;
}

}  // namespace Corvane::testing

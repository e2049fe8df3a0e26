#pragma once
// A call of a script function by module and name through Corvane.Util.CallMethod, the arguments in
// order (none: an empty array). The results are the caller's to read; most callers ignore them.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/util/Util.h"

namespace Match {

template <class... Args>
std::optional<std::vector<::lua::LuaValue>> CallScript(std::string_view module, std::string_view function,
                                                       Args&&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Corvane::Util::CallMethod(module, function);
  } else {
    const ::lua::LuaValue values[] = {::lua::LuaValue(std::forward<Args>(args))...};
    return Corvane::Util::CallMethod(module, function, values);
  }
}

}  // namespace Match

// The utility library's calls into the scripts (the rest of Util is in util/): defined beside the
// script manager they go through.
#include <spdlog/spdlog.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"

namespace Corvane {

std::optional<std::vector<::lua::LuaValue>> Util::CallMethod(std::string_view module, std::string_view func,
                                                             std::span<const ::lua::LuaValue> args) {
  LuaManager* manager = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua);
  if (manager == nullptr) {
    spdlog::error("lua模块“{}”未被找到", module);
    return std::nullopt;
  }
  std::string path;
  path.reserve(module.size() + 1 + func.size());
  path.append(module).append(".").append(func);
  ::lua::LuaState::PathResult result = manager->CallFunction(path, args);
  if (result.missing || !result.call.ok) return std::nullopt;
  return std::move(result.call.values);
}

void Util::ClearMemory() {
  if (LuaManager* manager = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua)) manager->LuaGC();
}

}  // namespace Corvane

// The utility library's calls into the scripts (the rest of Util is in util/): defined beside the
// script manager they go through.
#include <spdlog/spdlog.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"

namespace Corvane {
namespace {

// The facade's LuaManager. Every call asks for it by name, so the map look-up and the cast are
// done again only when the facade's manager table changed or the manager found last is gone.
LuaManager* FacadeLuaManager() {
  static std::uint64_t version = 0;
  static engine::Ref<LuaManager> kept;
  if (LuaManager* manager = kept.Get(); manager != nullptr && version == Facade::ManagerTableVersion())
    return manager;
  LuaManager* manager = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua);
  kept = manager;
  version = Facade::ManagerTableVersion();
  return manager;
}

}  // namespace

std::optional<std::vector<::lua::LuaValue>> Util::CallMethod(std::string_view module, std::string_view func,
                                                             std::span<const ::lua::LuaValue> args) {
  LuaManager* manager = FacadeLuaManager();
  if (manager == nullptr) {
    spdlog::error("lua模块“{}”未被找到", module);
    return std::nullopt;
  }
  ::lua::LuaState::PathResult result = manager->CallFunction(module, func, args);
  if (result.missing || !result.call.ok) return std::nullopt;
  return std::move(result.call.values);
}

void Util::ClearMemory() {
  if (LuaManager* manager = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua)) manager->LuaGC();
}

}  // namespace Corvane

/*
 * Fetches a script table once at creation and forwards the object's lifecycle hooks to its
 * functions.
 */
#include "presentation/timeline/BaiBuChuanYang1.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/lua/Stack.h"

namespace Presentation {

void BaiBuChuanYang1::Awake() {
  const auto results = Corvane::Util::CallMethod("TimelineManager", "BaiBuChuanYang");
  // An empty or non-table result leaves table unset, and CallTable then returns early.
  if (results && !results->empty())
    if (const auto* t = results->front().TryGet<::lua::LuaTable>()) table = *t;
}

void BaiBuChuanYang1::CallTable(const char* function) const {
  if (!table.IsAlive()) return;
  // Looked up on every call, so a function replaced in the table takes effect at the next hook.
  const auto fn = table.Get<::lua::LuaFunction>(function);
  if (!fn || !fn->IsAlive()) return;
  lua_State* L = table.State();
  const int top = lua_gettop(L);
  (void)fn->Call();
  // The call must leave the state's stack as it found it.
  if (lua_gettop(L) != top) {
    spdlog::error("BaiBuChuanYang1.{}: script stack unbalanced ({} -> {})", function, top, lua_gettop(L));
    lua_settop(L, top);
  }
}

}  // namespace Presentation

/*
 * Exposes TestAccount to Lua under that name, with a constructor taking an integer, a string and
 * an integer, and three fields as properties.
 */
#include "devtools/DevtoolsBinding.h"

#include <string>

#include "devtools/testscripts/TestAccount.h"
#include "platform/lua/Class.h"

namespace DevTools {

void BindDevtoolsScriptClasses(::lua::LuaState& state) {
  ::lua::Class<TestAccount>(state, "TestAccount")
      .Constructor<std::int32_t, std::string, std::int32_t>()
      .Property("id", &TestAccount::id)
      .Property("name", &TestAccount::name)
      .Property("sex", &TestAccount::sex);
}

}  // namespace DevTools

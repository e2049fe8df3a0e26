/*
 * Opens the native Lua libraries on a fresh state and checks with small scripts that they answer
 * under the names given to require. A second test covers protocol modules that can be required but
 * whose functions only raise an error.
 */
#include "platform/lua/NativeLibraries.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NativeLibraries, OpensEveryLibraryUnderItsRequireName) {
  lua::LuaState state;
  ASSERT_TRUE(lua::OpenNativeLibraries(state));
  struct Case {
    const char* code;
    const char* expected;
  };
  // The parentheses around pcall keep just its first result, the success flag. In the bit row,
  // 0xF0 and 0x3C share 0x30, which is 48.
  const std::vector<Case> cases = {
      {"return require('cjson').encode({ 1, 2, { a = 'x' } })", "[1,2,{\"a\":\"x\"}]"},
      {"return require('cjson').decode('{\"n\": 5}').n", "5"},
      {"return require('cjson.safe').decode('{broken') == nil", "true"},
      {"return (pcall(require('cjson').decode, '{broken'))", "false"},
      {"local lpeg = require('lpeg') return lpeg.match(lpeg.C(lpeg.R('09') ^ 1), '2024x')", "2024"},
      {"return require('bit').band(0xF0, 0x3C)", "48"},
      {"return type(require('socket.core').gettime())", "number"},
      {"return type(require('pb')) .. type(require('sproto.core')) .. type(require('protobuf.c'))", "tabletabletable"},
  };
  for (const Case& c : cases) {
    const lua::CallResult r = state.DoString(c.code);
    ASSERT_TRUE(r.ok) << c.code << ": " << r.error;
    EXPECT_EQ(r.values.at(0).ToText(), c.expected) << c.code;
  }
}

TEST(NativeLibraries, ProtocolLibrariesNotBuiltFailClearly) {
  lua::LuaState state;
  ASSERT_TRUE(lua::OpenNativeLibraries(state));
  // The test above requires these same modules successfully, so the error has to come from the
  // call.
  for (const char* code : {"require('pb').decode('x', '')", "require('sproto.core')()", "require('protobuf.c').new()"}) {
    const lua::CallResult r = state.DoString(code);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("is not available in this build"), std::string::npos) << r.error;
  }
}

}  // namespace

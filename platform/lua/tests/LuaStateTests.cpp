/*
 * Checks how LuaState runs code, looks up functions by dotted path and moves values between C++
 * and Lua, and how the handles it returns behave. Scripts run through DoString or CallFunction,
 * and both report failure in a CallResult instead of throwing. The LuaFunction tests follow a
 * handle's life: copies share one reference, which ends by Dispose, by the last copy going or by
 * the state's destruction. Each test builds its own state, so globals set by one script do not
 * reach another test.
 */
#include "platform/lua/LuaState.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/lua/Class.h"
#include "platform/lua/NativeLibraries.h"
#include "platform/lua/Stack.h"

namespace {

using lua::CallResult;
using lua::LuaFunction;
using lua::LuaRef;
using lua::LuaState;
using lua::LuaValue;

// Native type that tests register with lua::Class when they need userdata or static functions
// callable from Lua.
struct Probe {
  int id = 0;
};

TEST(LuaState, DoStringReturnsValuesAndReportsErrorsWithTraceback) {
  LuaState state;
  const CallResult ok = state.DoString("return 1, 'two', true, nil");
  ASSERT_TRUE(ok.ok);
  // The trailing nil counts as a result, so four values come back and not three.
  ASSERT_EQ(ok.values.size(), 4u);
  EXPECT_EQ(ok.values[0].ToText(), "1");
  EXPECT_EQ(ok.values[1].ToText(), "two");
  EXPECT_EQ(ok.values[2].ToText(), "true");
  EXPECT_TRUE(ok.values[3].IsNil());

  // A chunk name starting with '=' is shown as it stands in messages, while '@' marks a file name.
  // That is why the errors below contain "broken" and "fail.lua:1:".
  const CallResult syntax = state.DoString("return +", "=broken");
  EXPECT_FALSE(syntax.ok);
  EXPECT_NE(syntax.error.find("broken"), std::string::npos) << syntax.error;

  // Outer calls Inner as a plain statement. A tail call would replace Outer's frame, and its name
  // would be gone from the traceback.
  const CallResult runtime = state.DoString("local function Inner() error('boom') end\nfunction Outer() Inner() end\nOuter()",
                                            "@fail.lua");
  EXPECT_FALSE(runtime.ok);
  EXPECT_NE(runtime.error.find("fail.lua:1: boom"), std::string::npos) << runtime.error;
  EXPECT_NE(runtime.error.find("stack traceback:"), std::string::npos);
  EXPECT_NE(runtime.error.find("Outer"), std::string::npos);
  // Two of the three runs failed, so an empty stack shows that the error paths also pop what they
  // pushed.
  EXPECT_EQ(state.StackTop(), 0);
  EXPECT_TRUE(state.DoString("return 1").ok) << "the state stays usable";
}

TEST(LuaState, ScriptsCannotStartProcessesOrLoadNativeCode) {
  LuaState state;
  ASSERT_TRUE(lua::OpenNativeLibraries(state));
  struct Case {
    const char* code;
    const char* error;  // nullptr: runs and returns true
  };
  // Removed functions read as nil, so the expected text is Lua's own error for calling nil. The
  // modules fail in require instead: socket.unix must stay unfound although socket.core, from a
  // later row, loads. The rows without an error text check that the rest of the standard and
  // native libraries still works.
  const Case cases[] = {
      {"os.execute('true')", "attempt to call field 'execute' (a nil value)"},
      {"io.popen('ls')", "attempt to call field 'popen' (a nil value)"},
      {"package.loadlib('libc.so.6', 'system')", "attempt to call field 'loadlib' (a nil value)"},
      {"require('ffi')", "module 'ffi' not found"},
      {"require('socket.unix')", "module 'socket.unix' not found"},  // a C module on the system's path
      {"return package.cpath == '' and #package.loaders == 3", nullptr},
      {"return type(os.time()) == 'number' and type(os.getenv) == 'function' and type(io.open) == 'function'",
       nullptr},
      {"return type(debug.traceback()) == 'string' and string.format('%d', 7) == '7' and type(jit.version) "
       "== 'string'",
       nullptr},
      {"return type(require('cjson')) == 'table' and type(require('lpeg')) == 'table' and "
       "type(require('socket.core')) == 'table' and require('bit').bor(1, 2) == 3 and type(require('pb')) == "
       "'table'",
       nullptr},
  };
  for (const Case& c : cases) {
    const CallResult r = state.DoString(c.code);
    if (c.error == nullptr) {
      ASSERT_TRUE(r.ok) << c.code << ": " << r.error;
      EXPECT_EQ(r.values.at(0).ToText(), "true") << c.code;
    } else {
      EXPECT_FALSE(r.ok) << c.code;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.code << ": " << r.error;
    }
  }
}

TEST(LuaState, CallByPathFindsOnlyDirectFunctionFields) {
  LuaState state;
  ASSERT_TRUE(state.DoString(R"(
    Game = { OnInitOK = function() end, Two = function() return 1, 'b' end, notFn = 5 }
    UI = { Login = { Panel = { Show = function(x) return x * 2 end } } }
    Base = { Inherited = function() end }
    Derived = setmetatable({}, { __index = Base })
    function Global() return 'g' end
    function Fail() error('inside') end
  )").ok);

  struct Case {
    const char* path;
    bool missing;
  };
  // Derived.Inherited counts as missing although plain Lua indexing would find it through __index:
  // the lookup takes only fields the table holds itself. A value that is not a function, such as
  // Game or Game.notFn, is missing too, and an absent table in the middle of a path gives a null
  // handle and no error.
  const std::vector<Case> cases = {
      {"Game.OnInitOK", false}, {"Game.Two", false},      {"UI.Login.Panel.Show", false}, {"Global", false},
      {"Game.Missing", true},   {"NoModule.Fn", true},    {"Game.notFn", true},           {"Derived.Inherited", true},
      {"UI.Nope.Panel.Show", true}, {"Game", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state.GetFunction(c.path).IsNull(), c.missing) << c.path;
  }

  // The missing flag is kept apart from call.ok, so a caller can tell an absent function from one
  // that ran and failed, or from one that returned nothing.
  const auto none = state.CallFunction("Game.OnInitOK", {});
  EXPECT_FALSE(none.missing);
  EXPECT_TRUE(none.call.ok);
  EXPECT_TRUE(none.call.values.empty()) << "a function returning nothing yields an empty array";

  const auto two = state.CallFunction("Game.Two", {});
  ASSERT_EQ(two.call.values.size(), 2u);
  EXPECT_EQ(two.call.values[0].ToText(), "1");
  EXPECT_EQ(two.call.values[1].ToText(), "b");

  const std::vector<LuaValue> args = {LuaValue(21)};
  EXPECT_EQ(state.CallFunction("UI.Login.Panel.Show", args).call.values.at(0).ToText(), "42");

  const auto missing = state.CallFunction("Game.Missing", {});
  EXPECT_TRUE(missing.missing);
  EXPECT_EQ(missing.call.error, "Lua function Game.Missing not exists");

  const auto failed = state.CallFunction("Fail", {});
  // The function was found, so only the call carries the failure.
  EXPECT_FALSE(failed.missing);
  EXPECT_FALSE(failed.call.ok);
  EXPECT_NE(failed.call.error.find("inside"), std::string::npos);
  EXPECT_TRUE(state.CallFunction("Global", {}).call.ok) << "the state stays usable after an error";
}

TEST(LuaState, SamePathHandsOutSameHandleUntilTheFunctionChanges) {
  LuaState state;
  ASSERT_TRUE(state.DoString("M = { F = function() return 1 end }").ok);
  const LuaFunction first = state.GetFunction("M.F");
  EXPECT_TRUE(first.SameAs(state.GetFunction("M.F")));
  // Assigning a new function to the field must invalidate whatever the path lookup remembered.
  // Otherwise M.F would go on returning 1.
  ASSERT_TRUE(state.DoString("M.F = function() return 2 end").ok);
  const LuaFunction second = state.GetFunction("M.F");
  EXPECT_FALSE(first.SameAs(second));
  EXPECT_EQ(state.CallFunction("M.F", {}).call.values.at(0).ToText(), "2");
  EXPECT_EQ(first.Call().values.at(0).ToText(), "1") << "an old handle still calls its own function";
}

TEST(LuaState, ArgumentsAndResultsKeepTheirTypes) {
  LuaState state;
  lua::Class<Probe>(state, "Probe").Property("id", &Probe::id);
  // Echo returns a list of the Lua types it saw, followed by its arguments, so argument i comes
  // back as result i + 1. It counts with select('#', ...) because the length of a table holding
  // nil is not reliable.
  ASSERT_TRUE(state.DoString("function Echo(...) local t = {} for i = 1, select('#', ...) do "
                             "local v = select(i, ...) t[i] = type(v) end return table.concat(t, ','), ... end")
                  .ok);
  Probe probe{7};
  // The zero byte shows that the length travels with the data, and 255 that bytes are not
  // reinterpreted as text.
  const std::vector<std::uint8_t> bytes = {0, 255, 'a'};
  const std::vector<LuaValue> args = {LuaValue(std::int32_t{-3}), LuaValue(0.5f),      LuaValue(true),
                                      LuaValue("text"),           LuaValue(bytes),     LuaValue(),
                                      LuaValue(lua::NativeObject::Borrow(&probe))};
  const auto result = state.CallFunction("Echo", args).call;
  ASSERT_TRUE(result.ok) << result.error;
  // Seven arguments plus the type list make eight results; the nil in sixth place must not shorten
  // the row.
  ASSERT_EQ(result.values.size(), args.size() + 1);
  EXPECT_EQ(result.values[0].ToText(), "number,number,boolean,string,string,nil,userdata");
  EXPECT_EQ(result.values[1].ToText(), "-3");
  EXPECT_EQ(result.values[2].ToText(), "0.5");
  EXPECT_EQ(result.values[3].ToText(), "true");
  EXPECT_EQ(result.values[4].ToText(), "text");
  // The explicit length 3 keeps the leading zero byte from ending the string. The literal is split
  // so that the letter a is not read as another digit of the \xff escape.
  EXPECT_EQ(*result.values[5].TryGet<std::string>(), std::string("\0\xff" "a", 3));
  EXPECT_TRUE(result.values[6].IsNil());
  ASSERT_TRUE(result.values[7].Is<lua::NativeObject>());
  // The same address comes back, so the object passed through Lua by reference and was not copied.
  EXPECT_EQ(result.values[7].TryGet<lua::NativeObject>()->As<Probe>(), &probe);

  const auto handles = state.DoString("return {1, 2}, function() return 'f' end").values;
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0].TryGet<lua::LuaTable>()->Length(), 2u);
  EXPECT_EQ(handles[1].TryGet<LuaFunction>()->Call().values.at(0).ToText(), "f");
}

TEST(LuaState, TooManyArgumentsFailBeforeTheCall) {
  LuaState state;
  ASSERT_TRUE(state.DoString("called = false function F() called = true end").ok);
  // Far more values than the Lua stack can take. The failure must be reported while pushing them,
  // which the untouched flag proves: F never began to run.
  const std::vector<LuaValue> args(100000, LuaValue(1));
  const auto result = state.CallFunction("F", args).call;
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "stack overflow");
  EXPECT_EQ(state.Globals().Get<bool>("called"), false);
}

TEST(LuaFunction, DisposedHandleRefusesCallsForEveryCopy) {
  LuaState state;
  ASSERT_TRUE(state.DoString("function F(a, b) return a + b end").ok);
  LuaFunction fn = state.GetFunction("F");
  // A copy shares the reference with its original, so disposing either one ends both.
  const LuaFunction copy = fn;
  EXPECT_EQ(fn.Call(2, 3).values.at(0).ToText(), "5");
  fn.Dispose();
  EXPECT_FALSE(copy.IsAlive());
  const CallResult refused = copy.Call(2, 3);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "LuaFunction has been disposed");
  EXPECT_FALSE(LuaFunction().Call().ok) << "a null handle is absent, not a crash";
  EXPECT_TRUE(state.GetFunction("F").IsAlive()) << "the path lookup replaces a disposed handle";
}

TEST(LuaFunction, HandlesOnOneValueShareItsIdentityAndOnlyWhileAlive) {
  LuaState state;
  ASSERT_TRUE(state.DoString("function F() end function G() end").ok);
  // Each evaluation wraps the result in a handle of its own, so f and again are separate
  // references to the same Lua function. SameAs compares the references, ValueIdentity the
  // function behind them.
  const auto Fn = [&state](const char* code) {
    return *state.DoString(code).values.at(0).TryGet<LuaFunction>();
  };
  LuaFunction f = Fn("return F");
  const LuaFunction again = Fn("return F");
  ASSERT_FALSE(f.SameAs(again)) << "two handles, one value";
  EXPECT_EQ(f.ValueIdentity(), again.ValueIdentity());
  EXPECT_NE(f.ValueIdentity(), Fn("return G").ValueIdentity());
  EXPECT_NE(f.ValueIdentity().value, nullptr);
  LuaState other;
  ASSERT_TRUE(other.DoString("function F() end").ok);
  // The identity includes the state, which keeps values of two states apart whatever their
  // addresses are.
  EXPECT_NE(other.DoString("return F").values.at(0).TryGet<LuaFunction>()->ValueIdentity().state,
            f.ValueIdentity().state);
  f.Dispose();
  // A disposed handle falls back to the default identity. Two disposed handles would therefore
  // compare equal, so equal identities mean the same function only while the handles are alive.
  EXPECT_EQ(f.ValueIdentity(), LuaRef::Identity{});
  EXPECT_NE(again.ValueIdentity(), LuaRef::Identity{}) << "another handle on the value is still alive";
}

TEST(LuaFunction, ReleasesItsReferenceWhenTheLastCopyGoes) {
  LuaState state;
  // The table holds its values weakly, so it does not keep the function from being collected.
  // After the next script returns it, only the handle in held does.
  ASSERT_TRUE(state.DoString("weak = setmetatable({}, { __mode = 'v' }) weak[1] = function() end").ok);
  auto held = state.DoString("return weak[1]").values;
  ASSERT_EQ(held.size(), 1u);
  state.Collect();
  EXPECT_EQ(state.DoString("return weak[1] ~= nil").values.at(0).ToText(), "true");
  // Dropping the last handle has to release the reference inside Lua, or the function would
  // survive the second collection.
  held.clear();
  state.Collect();
  EXPECT_EQ(state.DoString("return weak[1] ~= nil").values.at(0).ToText(), "false");
}

TEST(LuaFunction, HandleOutlivingItsStateIsNotAlive) {
  LuaFunction fn;
  {
    LuaState state;
    ASSERT_TRUE(state.DoString("function F() end").ok);
    fn = state.GetFunction("F");
    ASSERT_TRUE(fn.IsAlive());
  }
  // The state was destroyed at the end of the block. The handle has to notice this by itself,
  // since a call into the closed state would use freed memory.
  EXPECT_FALSE(fn.IsAlive());
  EXPECT_FALSE(fn.Call().ok);
}

TEST(LuaFunction, CallbackCanBeCalledFromInsideACoroutine) {
  LuaState state;
  LuaFunction kept;
  // Keep stores a callback created on the main thread, and Fire later calls it while a coroutine
  // is running. The call therefore starts from a different Lua thread than the one that handed the
  // function over.
  lua::Class<Probe>(state, "Probe").Static("Keep", [&kept](LuaFunction f) { kept = std::move(f); })
      .Static("Fire", [&kept](int v) { return kept.Call(v).values.at(0).ToText(); });
  const CallResult r = state.DoString(R"(
    Probe.Keep(function(v) return v + 1 end)
    local co = coroutine.create(function() return Probe.Fire(41) end)
    local ok, value = coroutine.resume(co)
    return value
  )");
  ASSERT_TRUE(r.ok) << r.error;
  // If the resume had failed, value would hold the error message, so this comparison covers the
  // unchecked ok as well.
  EXPECT_EQ(r.values.at(0).ToText(), "42");
}

}  // namespace

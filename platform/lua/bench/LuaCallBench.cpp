// Native-to-script calls: by dotted name (lookup per call) beside a cached function handle.
#include <benchmark/benchmark.h>

#include "platform/lua/LuaState.h"
#include "platform/lua/Stack.h"

namespace {

constexpr const char* kScript = "Game = { Net = { OnValue = function(a, b) return a + b end } }";

void CallByDottedName(benchmark::State& s) {
  lua::LuaState state;
  (void)state.DoString(kScript);
  // Built before the loop, so the timing holds the lookup and the call but not the making of this
  // vector.
  const std::vector<lua::LuaValue> args = {lua::LuaValue(1), lua::LuaValue(2)};
  for (auto _ : s) benchmark::DoNotOptimize(state.CallFunction("Game.Net.OnValue", args));
}
BENCHMARK(CallByDottedName);

void CallThroughCachedHandle(benchmark::State& s) {
  lua::LuaState state;
  (void)state.DoString(kScript);
  // The dotted path is resolved once here, outside the timing. The loop passes the same arguments
  // as CallByDottedName, so the gap between the two is what naming the function on each call
  // costs.
  const lua::LuaFunction fn = state.GetFunction("Game.Net.OnValue");
  const std::vector<lua::LuaValue> args = {lua::LuaValue(1), lua::LuaValue(2)};
  for (auto _ : s) benchmark::DoNotOptimize(fn.Invoke(args));
}
BENCHMARK(CallThroughCachedHandle);

void CallThroughCachedHandleTyped(benchmark::State& s) {
  lua::LuaState state;
  (void)state.DoString(kScript);
  const lua::LuaFunction fn = state.GetFunction("Game.Net.OnValue");
  // Plain ints go in here instead of a ready vector, so handing over the arguments is part of each
  // timed call.
  for (auto _ : s) benchmark::DoNotOptimize(fn.Call(1, 2));
}
BENCHMARK(CallThroughCachedHandleTyped);

}  // namespace

// A native-to-script call by module and function name (facade look-up, dotted path) beside a call
// through a cached function handle, on the fixture script Game.Status.
#include <benchmark/benchmark.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/Stack.h"

namespace {

// Sets up the engine and script state both benchmarks need. The `engine` member is constructed
// before the constructor body runs, so it exists when the manager object is created. The fixture
// script goes in last, through the state available once the manager is added.
struct Client {
  Client() {
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
    Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses};
    Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
    (void)Corvane::LuaManager::lua->DoString("Game = { Status = function(a) return a, 1 end }");
  }
  engine::Engine engine;
};

void CallMethodByName(benchmark::State& s) {
  Client client;
  // Built once outside the loop, so the vector is not part of the measured time. Status(7) returns
  // 7 and 1.
  const std::vector<lua::LuaValue> args = {lua::LuaValue(7)};
  for (auto _ : s) benchmark::DoNotOptimize(Corvane::Util::CallMethod("Game", "Status", args));
}
BENCHMARK(CallMethodByName);

void CallCachedFunction(benchmark::State& s) {
  Client client;
  // The dotted name is resolved here, before timing starts; the loop measures the call alone.
  const lua::LuaFunction fn = Corvane::LuaManager::lua->GetFunction("Game.Status");
  const std::vector<lua::LuaValue> args = {lua::LuaValue(7)};
  for (auto _ : s) benchmark::DoNotOptimize(fn.Invoke(args));
}
BENCHMARK(CallCachedFunction);

}  // namespace

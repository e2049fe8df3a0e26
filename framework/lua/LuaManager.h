#pragma once
// The manager of the process's one script state, found through the facade under "LuaManager" and
// added first at start-up so every later manager finds the state.
//
// Created: the state exists (libraries opened, the binding steps run); functions can be called but
// no script has run. Started (InitStart, once): search bundles registered, base scripts run, the pump
// runs every frame. Closed (Close, or when destroyed): `lua` is null. Script failures of every kind
// are logged with their traceback and come back as failed results; none reaches the caller as an
// exception. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facade/Base.h"
#include "framework/lua/ScriptBindingStep.h"
#include "framework/lua/ScriptCallCache.h"
#include "platform/lua/LuaState.h"

namespace Corvane {

class LuaLoop;

class LuaManager : public Manager {
 public:
  // The state; null before the first manager was created and after Close.
  static inline ::lua::LuaState* lua = nullptr;
  // The binding steps each state made from now on runs, in order (the contract is in
  // ScriptBindingStep.h). The start-up hands them over before it adds the manager; with none, a
  // state has the standard and native libraries only.
  static inline std::vector<ScriptBindingStep> bindingSteps;
  // The pump on this manager's object; null before InitStart and after Close.
  LuaLoop* loop = nullptr;

  // Registers the search bundles, starts the state and adds the pump. Once; false when the base
  // scripts fail.
  bool InitStart();
  // Loads and runs one script ("Logic/Game"); a missing file fails with
  // "cannot open {name}: No such file or directory".
  ::lua::CallResult DoFile(std::string_view filename);
  // Calls the function at a dotted path. `missing` when the state holds no such function (logged
  // "Lua function {path} not exists"); otherwise the call's result, failed on a script error.
  // Names called before are found without rebuilding their handles (ScriptCallCache).
  ::lua::LuaState::PathResult CallFunction(std::string_view funcName, std::span<const ::lua::LuaValue> args);
  // The same for the path module + "." + func, without building it.
  ::lua::LuaState::PathResult CallFunction(std::string_view module, std::string_view func,
                                           std::span<const ::lua::LuaValue> args);
  // One full garbage collection.
  void LuaGC();
  // Ends the pump and disposes of the state.
  void Close();

  // The data path's "lua/lua" manifest and the bundles it lists, registered as search bundles
  // (bundle mode and not debug mode only). A listed name that is absolute or leaves "lua/" (holds
  // "..") is refused and logged, as is a bundle that cannot be read. Returns how many were registered.
  std::size_t SetupSearchBundles(const std::string& dataPath);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<::lua::LuaState> state_;
  std::unique_ptr<ScriptCallCache> calls_;  // over state_, released before it
};

}  // namespace Corvane

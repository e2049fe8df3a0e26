#pragma once
// One Lua (LuaJIT, 5.1 API) state with the standard libraries, a script loader and protected calls.
// Scripts cannot start processes or load native code: os.execute, io.popen, package.loadlib, the C
// module searchers (package.cpath is empty) and LuaJIT's ffi are gone; the rest of the standard
// libraries stay, and so do native modules the host registers itself.
// Every failure of a script (load, compile, run time) is logged at error level with its traceback
// and returned as a failed CallResult; nothing is thrown. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/lua/LuaValue.h"
#include "platform/lua/ScriptLoader.h"

namespace lua {

struct StateOptions {
  bool bundleMode = false;  // the loader reads scripts from search bundles instead of loose files
};

class LuaState {
 public:
  explicit LuaState(StateOptions options = {});
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  [[nodiscard]] lua_State* Raw() const noexcept { return core_->L; }
  [[nodiscard]] ScriptLoader& Loader() noexcept { return loader_; }

  // Runs the binding layer's own base scripts (beats, step routines). Once, before scripts run.
  [[nodiscard]] CallResult Start();
  [[nodiscard]] bool Started() const noexcept { return started_; }

  // Compiles and runs one chunk; its results come back in the CallResult.
  CallResult DoString(std::string_view code, std::string_view chunkName = "=chunk");
  // Finds `name` ("Logic/Game") through the loader, then compiles and runs it. A missing file fails
  // with "cannot open {name}: No such file or directory" and the places searched.
  CallResult DoFile(std::string_view name);

  // The function at a dotted path: the part before the last "." names a table reached from the
  // globals, the part after it is read from that table; no metatables are consulted. A path without
  // "." names a global. Only a function counts. A miss logs "Lua function {path} not exists" when
  // `logMiss`. The same handle is handed out again while the path holds the same function.
  [[nodiscard]] LuaFunction GetFunction(std::string_view path, bool logMiss = true);
  // GetFunction + Invoke. A miss gives a failed result with `missing` set.
  struct PathResult {
    bool missing = false;
    CallResult call;
  };
  PathResult CallFunction(std::string_view path, std::span<const LuaValue> args);

  // The class table of the registered class with that script name; a null handle when none.
  [[nodiscard]] LuaTable FindClass(std::string_view name);
  [[nodiscard]] LuaTable Globals();
  [[nodiscard]] LuaTable NewTable();
  // One full garbage-collection cycle.
  void Collect();
  // Memory in use by the state, in bytes.
  [[nodiscard]] std::size_t MemoryBytes() const;
  [[nodiscard]] int StackTop() const;
  void ClearStack();

 private:
  std::shared_ptr<detail::Core> core_;
  ScriptLoader loader_;
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, LuaFunction, PathHash, std::equal_to<>> functions_;  // by dotted path
  bool started_ = false;
};

}  // namespace lua

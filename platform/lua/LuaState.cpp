/*
 * Sets up a Lua state, narrows what its libraries offer, and runs script code from strings, files
 * or dotted function paths. The constructor fills the registry with the core pointer, the message
 * handler and the object cache that the handles and boxes depend on. DoFile finds the source and
 * passes it to DoString, which compiles it and leaves the protected call to FinishCall; require
 * reaches the same loader through LoaderSearcher.
 */
#include "platform/lua/LuaState.h"

#include <cstdlib>

#include <spdlog/spdlog.h>

#include "platform/lua/BaseScripts.h"
#include "platform/lua/Stack.h"

namespace lua {
namespace {

// Message handler of every protected call: the message with the stack it was raised on.
int Traceback(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (message == nullptr) {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    message = lua_tostring(L, -1);
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

std::string CannotOpen(std::string_view name, const std::string& searched) {
  return "cannot open " + std::string(name) + ": No such file or directory" + searched;
}

// Pushes the compiled chunk of `name` (1), the places searched (0) or a compile error (-1).
int FindAndLoad(lua_State* L, const ScriptLoader& loader, std::string name) {
  // Dots become slashes except the one in a trailing ".lua": "Logic.Game.lua" has 14 characters,
  // so the loop stops before index 10 and gives "Logic/Game.lua".
  const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
  for (std::size_t i = 0; i + (hasExtension ? 4 : 0) < name.size(); ++i) {
    if (name[i] == '.') name[i] = '/';
  }
  std::string searched;
  const std::optional<ScriptSource> source = loader.Find(name, &searched);
  if (!source) {
    lua_pushlstring(L, searched.data(), searched.size());
    return 0;
  }
  return luaL_loadbuffer(L, source->code.data(), source->code.size(), source->chunkName.c_str()) == 0 ? 1 : -1;
}

// package.loaders entry: require("Logic.Game") and require("Logic/Game") through the loader.
int LoaderSearcher(lua_State* L) {
  const auto* loader = static_cast<const ScriptLoader*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* name = luaL_checkstring(L, 1);
  // On a miss the searched places are returned as a string, which require adds to its own message
  // if no searcher succeeds. A compile error is raised instead, so the remaining searchers are not
  // tried.
  return FindAndLoad(L, *loader, name) < 0 ? lua_error(L) : 1;
}

// Scripts are downloaded data: they get no way to start processes or to load native code. The
// native libraries the host opens itself (OpenNativeLibraries) stay reachable through require.
void CloseNativeAccess(lua_State* L) {
  const auto clear = [L](const char* table, const char* field) {
    lua_getglobal(L, table);
    lua_pushnil(L);
    lua_setfield(L, -2, field);
    lua_pop(L, 1);
  };
  clear("os", "execute");
  clear("io", "popen");
  clear("package", "loadlib");
  lua_getglobal(L, "package");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  // LuaJIT offers its foreign-function interface as a preloaded module.
  lua_getfield(L, -1, "preload");
  lua_pushnil(L);
  lua_setfield(L, -2, "ffi");
  lua_pop(L, 1);
  // require returns what is already in this table before asking any searcher, so the preload entry
  // is not the only one to clear.
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushnil(L);
  lua_setfield(L, -2, "ffi");
  lua_pop(L, 1);
  // The standard searchers are preload, Lua files, C libraries and C "all-in-one": keep the first two.
  lua_getfield(L, -1, "loaders");
  for (int i = static_cast<int>(lua_objlen(L, -1)); i > 2; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  lua_pop(L, 2);
}

}  // namespace

LuaState::LuaState(StateOptions options) : core_(std::make_shared<detail::Core>()), loader_(options.bundleMode) {
  lua_State* L = luaL_newstate();
  if (L == nullptr) {
    spdlog::critical("cannot create the Lua state: out of memory");
    std::abort();
  }
  core_->L = L;
  luaL_openlibs(L);
  // CoreOf reads this entry, so it has to be set before anything creates a handle or pushes a box.
  lua_pushlightuserdata(L, core_.get());
  lua_setfield(L, LUA_REGISTRYINDEX, "corvane.core");

  lua_pushcfunction(L, &Traceback);
  core_->traceback = luaL_ref(L, LUA_REGISTRYINDEX);

  // Weak values let the collector take a userdata that scripts have dropped; a strong cache would
  // hold on to boxed objects until the state closes.
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  core_->objectCache = luaL_ref(L, LUA_REGISTRYINDEX);

  // Must come before our searcher is inserted: it cuts the list to two entries, and with ours
  // already at position 2 the Lua file searcher would be lost.
  CloseNativeAccess(L);

  // Our searcher goes right after the preload one, before the Lua file searcher.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = count; i >= 2; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  lua_pushlightuserdata(L, &loader_);
  lua_pushcclosure(L, &LoaderSearcher, 1);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

LuaState::~LuaState() {
  // Cached handles go first, while L is still set, so that their registry references can be
  // released the normal way.
  functions_.clear();
  // Handles that outlive the state (or that __gc of a shared object drops) must not touch it.
  lua_State* L = core_->L;
  core_->L = nullptr;
  lua_close(L);
}

CallResult LuaState::Start() {
  if (started_) return CallResult{true, {}, {}};
  CallResult result = DoString(kBaseScript, "=corvane.base");
  // A failed start leaves the flag false, so a later call runs the base script again; after a
  // success Start returns at once.
  started_ = result.ok;
  return result;
}

CallResult LuaState::DoString(std::string_view code, std::string_view chunkName) {
  lua_State* L = core_->L;
  const int base = lua_gettop(L) + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, core_->traceback);
  const std::string name(chunkName);
  if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != 0) {
    CallResult result{false, {}, lua_tostring(L, -1)};
    lua_settop(L, base - 1);
    spdlog::error("script error in {}: {}", name, result.error);
    return result;
  }
  return detail::FinishCall(L, base, 0, name);
}

CallResult LuaState::DoFile(std::string_view name) {
  std::string searched;
  std::optional<ScriptSource> source = loader_.Find(name, &searched);
  if (!source) {
    CallResult result{false, {}, CannotOpen(name, searched)};
    spdlog::error("{}", result.error);
    return result;
  }
  return DoString(source->code, source->chunkName);
}

LuaFunction LuaState::GetFunction(std::string_view path, bool logMiss) {
  lua_State* L = core_->L;
  const int top = lua_gettop(L);
  const std::size_t dot = path.rfind('.');
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  bool found = true;
  if (dot != std::string_view::npos) {
    std::size_t start = 0;
    // Steps through one table per part, keeping just the current one on the stack. For
    // "Logic.Game.Start" dot is 10: start goes 0, 6, 11, which reads Logic and Game, and the last
    // part is looked up below. A part that is not a table ends the walk as a miss.
    while (found && start <= dot) {
      const std::size_t next = path.find('.', start);
      const std::string_view part = path.substr(start, next - start);
      lua_pushlstring(L, part.data(), part.size());
      lua_rawget(L, -2);
      lua_remove(L, -2);
      found = lua_istable(L, -1);
      start = next + 1;
    }
  }
  if (found) {
    const std::string_view field = dot == std::string_view::npos ? path : path.substr(dot + 1);
    lua_pushlstring(L, field.data(), field.size());
    lua_rawget(L, -2);
    found = lua_isfunction(L, -1);
  }
  if (!found) {
    lua_settop(L, top);
    if (logMiss) spdlog::warn("Lua function {} not exists", path);
    return {};
  }
  const auto it = functions_.find(path);
  if (it != functions_.end() && it->second.Push(L)) {
    // Scripts may have assigned another function to the path since; the cached handle is then
    // replaced, while copies of it held elsewhere keep the old function.
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 1);
    if (same) {
      lua_settop(L, top);
      return it->second;
    }
  }
  std::string key(path);
  LuaFunction fn(L, -1, key);
  lua_settop(L, top);
  functions_.insert_or_assign(std::move(key), fn);
  return fn;
}

LuaState::PathResult LuaState::CallFunction(std::string_view path, std::span<const LuaValue> args) {
  const LuaFunction fn = GetFunction(path, true);
  // The missing flag tells an absent function from one that was found but failed, which comes back
  // with missing false and ok false.
  if (fn.IsNull()) return PathResult{true, CallResult{false, {}, "Lua function " + std::string(path) + " not exists"}};
  return PathResult{false, fn.Invoke(args)};
}

LuaTable LuaState::FindClass(std::string_view name) {
  for (const auto& [type, cls] : core_->classes) {
    if (cls->name != name) continue;
    lua_State* L = core_->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
    LuaTable table(L, -1);
    lua_pop(L, 1);
    return table;
  }
  return {};
}

LuaTable LuaState::Globals() {
  lua_State* L = core_->L;
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  LuaTable table(L, -1);
  lua_pop(L, 1);
  return table;
}

LuaTable LuaState::NewTable() {
  lua_State* L = core_->L;
  lua_newtable(L);
  LuaTable table(L, -1);
  lua_pop(L, 1);
  return table;
}

void LuaState::Collect() { lua_gc(core_->L, LUA_GCCOLLECT, 0); }

std::size_t LuaState::MemoryBytes() const {
  // GCCOUNT gives whole KiB and GCCOUNTB the remaining bytes: 300 and 512 make 307712.
  return static_cast<std::size_t>(lua_gc(core_->L, LUA_GCCOUNT, 0)) * 1024u +
         static_cast<std::size_t>(lua_gc(core_->L, LUA_GCCOUNTB, 0));
}

int LuaState::StackTop() const { return lua_gettop(core_->L); }

// This also removes the values of a call being prepared, so it must not run between BeginCall and
// FinishCall.
void LuaState::ClearStack() { lua_settop(core_->L, 0); }

}  // namespace lua

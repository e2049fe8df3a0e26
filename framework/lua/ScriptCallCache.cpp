/*
 * Resolves dotted function names through keys held in the registry and runs the function found.
 * Call finds or adds an entry and passes it to Invoke, where Resolve compares what the path holds
 * now with the kept handle. The `calls` count marks entries in use, which Add passes over when it
 * looks for one to recycle. When none is free, the call goes to the state's own lookup with the
 * full path.
 */
#include "framework/lua/ScriptCallCache.h"

#include "platform/lua/Stack.h"

namespace Corvane {
namespace {

// Compares without building the joined string. The size test comes first and keeps the index and
// substrings in range: "Game" and "Status" need 4 + 1 + 6 = 11 characters with a dot at index 4.
bool NamesPath(const std::string& path, std::string_view module, std::string_view func) noexcept {
  return path.size() == module.size() + 1 + func.size() && path[module.size()] == '.' &&
         std::string_view(path).substr(0, module.size()) == module &&
         std::string_view(path).substr(module.size() + 1) == func;
}

}  // namespace

ScriptCallCache::ScriptCallCache(::lua::LuaState& state) : state_(state) { entries_.reserve(kCapacity); }

ScriptCallCache::~ScriptCallCache() {
  for (Entry& entry : entries_) Release(entry);
}

::lua::LuaState::PathResult ScriptCallCache::Call(std::string_view module, std::string_view func,
                                                  std::span<const ::lua::LuaValue> args) {
  Entry* entry = Find(module, func);
  if (entry == nullptr) entry = Add(module, func);
  if (entry == nullptr) {
    std::string path;
    path.reserve(module.size() + 1 + func.size());
    path.append(module).append(".").append(func);
    return state_.CallFunction(path, args);
  }
  return Invoke(*entry, args);
}

ScriptCallCache::Entry* ScriptCallCache::Find(std::string_view module, std::string_view func) noexcept {
  for (Entry& entry : entries_)
    if (NamesPath(entry.path, module, func)) return &entry;
  return nullptr;
}

ScriptCallCache::Entry* ScriptCallCache::Add(std::string_view module, std::string_view func) {
  Entry* entry = nullptr;
  if (entries_.size() < kCapacity) {
    entry = &entries_.emplace_back();
  } else {
    // Searches round robin for at most one full turn. If the cursor is at 5 and entry 5 is in a
    // call, entry 6 is taken and the next search begins at 7.
    for (std::size_t tried = 0; tried < kCapacity && entry == nullptr; ++tried) {
      Entry& candidate = entries_[nextVictim_];
      nextVictim_ = (nextVictim_ + 1) % kCapacity;
      if (candidate.calls == 0) entry = &candidate;
    }
    if (entry == nullptr) return nullptr;
    // Empties the path and keys, which the code below appends to, and returns the old name's
    // registry references.
    Release(*entry);
  }
  entry->path.reserve(module.size() + 1 + func.size());
  entry->path.append(module).append(".").append(func);
  // Every "." separates two parts, as GetFunction walks them ("a..b" has an empty middle part).
  lua_State* L = state_.Raw();
  const std::string_view path = entry->path;
  // For "Game.Room.Status" `start` takes the values 0, 5 and 10, and three references are stored
  // in path order.
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    lua_pushlstring(L, part.data(), part.size());
    entry->keys.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return entry;
}

void ScriptCallCache::Release(Entry& entry) noexcept {
  lua_State* L = state_.Raw();
  for (const int key : entry.keys) luaL_unref(L, LUA_REGISTRYINDEX, key);
  // The registry may reuse a released reference for another value, so the numbers must not be
  // kept.
  entry.keys.clear();
  entry.path.clear();
  entry.function = {};
  entry.address = nullptr;
}

ScriptCallCache::Found ScriptCallCache::Resolve(const Entry& entry, int top) const {
  lua_State* L = state_.Raw();
  // The globals are read in place; each table on the way then sits just above `top`.
  int table = LUA_GLOBALSINDEX;
  // Add stores at least one key for any path, so the subtraction cannot wrap around.
  const std::size_t last = entry.keys.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, entry.keys[i]);
    lua_rawget(L, table);
    if (!lua_istable(L, -1)) {
      lua_settop(L, top);
      return Found::None;
    }
    // Puts the child table in its parent's slot, so the stack holds one table at top + 1 however
    // deep the path is. The globals are a pseudo-index and have no slot to replace.
    if (table != LUA_GLOBALSINDEX) lua_replace(L, -2);
    table = top + 1;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, entry.keys[last]);
  lua_rawget(L, table);
  // The handle keeps its function alive, so no other value can have its address.
  const void* found = lua_topointer(L, -1);
  // The null test matters for a new entry: its address is null, and so is the pointer of a nil
  // value, which would otherwise pass as a match.
  if (found != nullptr && found == entry.address) {
    lua_settop(L, top);
    return Found::Same;
  }
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, top);
    return Found::None;
  }
  return Found::Other;
}

::lua::LuaState::PathResult ScriptCallCache::Invoke(Entry& entry, std::span<const ::lua::LuaValue> args) {
  lua_State* L = state_.Raw();
  const int top = lua_gettop(L);
  switch (Resolve(entry, top)) {
    case Found::None:
      // The state's way logs the miss.
      return state_.CallFunction(entry.path, args);
    case Found::Other: {
      ::lua::LuaFunction found(L, -1, entry.path);
      const void* address = lua_topointer(L, -1);
      // The handle and the address have been taken from the top value, so the stack can return to
      // its level from before the lookup.
      lua_settop(L, top);
      // An entry in a call keeps the handle that call runs on; this call runs on its own.
      if (entry.calls > 0) return {false, found.Invoke(args)};
      entry.function = std::move(found);
      entry.address = address;
      break;
    }
    case Found::Same:
      break;
  }
  // While the count is above zero, Add does not give this entry to another name and a nested call
  // does not replace its handle.
  ++entry.calls;
  ::lua::LuaState::PathResult result{false, entry.function.Invoke(args)};
  --entry.calls;
  return result;
}

}  // namespace Corvane

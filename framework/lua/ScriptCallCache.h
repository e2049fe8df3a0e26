#pragma once
// Calls into the scripts by dotted name ("Game.Status") without redoing the name's work each time.
// A name called before keeps its path's keys (interned once, held in the registry) and the handle
// of the function it last found. Every call still walks the path with raw lookups and compares
// what it finds with that handle, so a script that puts another function (or another table) at
// the name gets the new one called; only the walk's string hashing and the handle's creation are
// saved. The path rules are LuaState::GetFunction's.
//
// At most kCapacity names are kept; a new name takes the place of one not in a call at the time, so
// a call that re-enters the cache (a script calling back into native code that calls by name) never
// loses the entry it runs from. The cache must be destroyed before its state. Main thread only.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaState.h"

namespace Corvane {

class ScriptCallCache {
 public:
  static constexpr std::size_t kCapacity = 32;

  explicit ScriptCallCache(::lua::LuaState& state);
  ~ScriptCallCache();
  ScriptCallCache(const ScriptCallCache&) = delete;
  ScriptCallCache& operator=(const ScriptCallCache&) = delete;

  // Calls the function at module + "." + func; results and misses as LuaState::CallFunction.
  ::lua::LuaState::PathResult Call(std::string_view module, std::string_view func,
                                   std::span<const ::lua::LuaValue> args);

 private:
  struct Entry {
    std::string path;       // module.func, also the handle's name in logs
    std::vector<int> keys;  // registry references to the path's parts, in order
    ::lua::LuaFunction function;
    const void* address = nullptr;  // of the handle's function
    int calls = 0;                  // calls running through this entry
  };

  [[nodiscard]] Entry* Find(std::string_view module, std::string_view func) noexcept;
  // A new entry for the name, or null when every entry is in a call.
  Entry* Add(std::string_view module, std::string_view func);
  void Release(Entry& entry) noexcept;
  // What the entry's path holds now: its handle's function or none (the stack back at `top`, the
  // current top), or another function (left on top of the stack).
  enum class Found { Same, Other, None };
  [[nodiscard]] Found Resolve(const Entry& entry, int top) const;
  ::lua::LuaState::PathResult Invoke(Entry& entry, std::span<const ::lua::LuaValue> args);

  ::lua::LuaState& state_;
  std::vector<Entry> entries_;  // reserved to kCapacity up front: entries never move
  std::size_t nextVictim_ = 0;
};

}  // namespace Corvane

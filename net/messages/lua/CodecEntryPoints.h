#pragma once
// The scripts' encode / decode entry points on Corvane.Util: one per message type and direction,
// named Serialize<Type> (message object in, bytes as a Lua string out) or Deserialize<Type> (bytes
// in, a new message object out), plus the few whose names do not follow that rule. Given nil they
// return nil; a wrong argument or a failed encode / decode raises a script error that says why.
#include <span>
#include <string_view>

#include <lua.hpp>

namespace Corvane::luamsg {

enum class Direction { kEncode, kDecode };

struct EntryPoint {
  std::string_view name;
  Direction direction;
  std::string_view type;  // full message name
};

// Every entry point, in the order the utility class declares them.
[[nodiscard]] std::span<const EntryPoint> CodecEntryPoints() noexcept;

// Adds the entry points to the global table Corvane.Util (made when missing). Every message type
// they name must be linked in.
void RegisterCodecEntryPoints(lua_State* L);

}  // namespace Corvane::luamsg

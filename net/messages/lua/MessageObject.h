#pragma once
// Message objects for scripts, one generic kind over the descriptors: `msg.field` reads a field,
// `msg.field = v` sets it (nil clears it), a repeated field reads as a list (`list.Count`,
// `list:Add(v)`, `list[i]` from 0, `#list`). Nested messages read as objects that share the
// message they live in. Giving a message object to a field or list copies it there and the object
// then stands for the stored copy, so later changes through it show in the containing message.
// Wrong names and values raise script errors naming the field. Main thread (the script state's).
#include <memory>
#include <string>

#include <google/protobuf/message.h>
#include <lua.hpp>

namespace Corvane::luamsg {

// Pushes a script object for `msg`; the object keeps `msg` alive.
void PushMessage(lua_State* L, std::shared_ptr<google::protobuf::Message> msg);

// The message of the script object at `index`, or nullptr when the value is not a message object.
[[nodiscard]] google::protobuf::Message* ToMessage(lua_State* L, int index);

// The message class name of the value at `index` when it is a message object, else its Lua type.
[[nodiscard]] std::string TypeNameAt(lua_State* L, int index);

// Creates the global class table at the message's full name ("Msg.C2S_LOGIN") with `New`, which
// makes an object with every field at its default.
void RegisterMessageClass(lua_State* L, const google::protobuf::Descriptor& desc);

// A global table of the enumeration's members by name, at its full name ("Msg.MatchType").
void RegisterEnum(lua_State* L, const google::protobuf::EnumDescriptor& desc);

}  // namespace Corvane::luamsg

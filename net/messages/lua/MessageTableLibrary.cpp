/*
 * Converts between plain Lua tables and wire bytes by walking message descriptors. Encode checks
 * its arguments, fills a fresh message from the table through FromTable and StoreValue, which call
 * each other for nested tables, and hands the result to MessageCodec. Decode runs the codec first
 * and lets PushTable build the table. Problems found on the way in travel back as strings, empty
 * meaning success, and turn into a script error only at the end of Encode or Decode.
 */
#include "net/messages/lua/MessageTableLibrary.h"

#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "net/messages/MessageCodec.h"
#include "net/messages/lua/LuaFieldValue.h"

namespace Corvane::luamsg {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Only the two message sets (and their envelopes) are reachable by name.
const Descriptor* FindType(std::string_view name) {
  // A leading dot marks a fully qualified name, which the pool lookup does not accept:
  // ".Msg.C2S_LOGIN" is looked up as "Msg.C2S_LOGIN".
  if (!name.empty() && name.front() == '.') {
    name.remove_prefix(1);
  }
  const Descriptor* desc =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(name));
  // The generated pool also holds protobuf's own linked-in types, such as
  // google.protobuf.FileDescriptorProto, so the package decides what a script may name.
  if (desc == nullptr || (desc->file()->package() != "Msg" && desc->file()->package() != "BattleMsg")) {
    return nullptr;
  }
  return desc;
}

std::string FromTable(lua_State* L, int index, Message& msg);

// Stores the Lua value at `index` into `field` (appending when the field is a list).
std::string StoreValue(lua_State* L, int index, Message& msg, const FieldDescriptor& field) {
  if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    return StoreScalar(L, index, msg, field);
  }
  if (!lua_istable(L, index)) {
    return field.full_name() + ": table expected, got " + luaL_typename(L, index);
  }
  // The nested message is created inside `msg`, which owns it, before its table is read. After an
  // error `msg` is therefore left partly filled and must be dropped, as Encode does.
  const auto& refl = *msg.GetReflection();
  return FromTable(L, index,
                   field.is_repeated() ? *refl.AddMessage(&msg, &field) : *refl.MutableMessage(&msg, &field));
}

std::string FromTable(lua_State* L, int index, Message& msg) {
  // A relative index would point elsewhere once the key and value are pushed: with five values on
  // the stack, -1 becomes 5.
  index = index < 0 ? lua_gettop(L) + index + 1 : index;
  if (!lua_checkstack(L, 4)) {
    return msg.GetDescriptor()->full_name() + ": too deeply nested";
  }
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // Key at -2, value at -1.
    if (lua_type(L, -2) != LUA_TSTRING) {
      lua_pop(L, 2);
      return msg.GetDescriptor()->full_name() + ": field names are strings";
    }
    // lua_tostring is fit for use here because the key is known to be a string; on a number it
    // would convert the key in place and confuse lua_next.
    const FieldDescriptor* field = msg.GetDescriptor()->FindFieldByName(lua_tostring(L, -2));
    if (field == nullptr) {
      std::string error = msg.GetDescriptor()->full_name() + " has no field '" + lua_tostring(L, -2) + "'";
      lua_pop(L, 2);
      return error;
    }
    std::string error;
    if (!field->is_repeated()) {
      error = StoreValue(L, -1, msg, *field);
    } else if (!lua_istable(L, -1)) {
      error = field->full_name() + ": array expected, got " + luaL_typename(L, -1);
    } else {
      // Elements 1 to `count` are appended in order, and the first error ends the loop with that
      // element already popped.
      const int count = static_cast<int>(lua_objlen(L, -1));
      for (int i = 1; i <= count && error.empty(); ++i) {
        lua_rawgeti(L, -1, i);
        error = StoreValue(L, -1, msg, *field);
        lua_pop(L, 1);
      }
    }
    // Only the value goes, as lua_next needs the key to find the next entry. On an error the key
    // is popped too, leaving the stack as it was.
    lua_pop(L, 1);
    if (!error.empty()) {
      lua_pop(L, 1);
      return error;
    }
  }
  return {};
}

// ListFields reports singular fields that are set and lists that are not empty, so an unset field
// or an empty list has no key in the table and reads as nil. Message lists count from 0 and Lua
// arrays from 1, hence the shift by one when storing.
void PushTable(lua_State* L, const Message& msg) {
  const auto& refl = *msg.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  refl.ListFields(msg, &fields);
  lua_createtable(L, 0, static_cast<int>(fields.size()));
  for (const FieldDescriptor* field : fields) {
    const bool nested = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    if (field->is_repeated()) {
      const int count = refl.FieldSize(msg, field);
      lua_createtable(L, count, 0);
      for (int i = 0; i < count; ++i) {
        nested ? PushTable(L, refl.GetRepeatedMessage(msg, field, i)) : PushRepeatedScalar(L, msg, *field, i);
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      nested ? PushTable(L, refl.GetMessage(msg, field)) : PushScalar(L, msg, *field);
    }
    lua_setfield(L, -2, field->name().c_str());
  }
}

// Checks argument 1 (a type name) and 2 (of Lua type `valueType`); pushes nothing.
const Descriptor* CheckArguments(lua_State* L, int valueType, const char* function, std::string& error) {
  // A wrong second argument still returns the descriptor, so callers must test `error`, not the
  // pointer. lua_type is strict: a number is not taken as a name.
  const Descriptor* desc = lua_type(L, 1) == LUA_TSTRING ? FindType(lua_tostring(L, 1)) : nullptr;
  if (desc == nullptr) {
    error = std::string(function) + ": unknown message type ";
    if (lua_type(L, 1) == LUA_TSTRING) {
      error.append(1, '\'').append(lua_tostring(L, 1)).append(1, '\'');
    } else {
      error += luaL_typename(L, 1);
    }
  } else if (lua_type(L, 2) != valueType) {
    error = std::string("bad argument #2 to '") + function + "' (" + lua_typename(L, valueType) +
            " expected, got " + luaL_typename(L, 2) + ")";
  }
  return desc;
}

std::unique_ptr<Message> NewMessage(const Descriptor& desc) {
  return std::unique_ptr<Message>(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(&desc)->New());
}

// lua_error may leave by a long jump that skips destructors. The inner block therefore destroys
// the message and strings first, once the error text is on the Lua stack.
int Encode(lua_State* L) {
  {
    std::string error;
    const Descriptor* desc = CheckArguments(L, LUA_TTABLE, "encode", error);
    if (error.empty()) {
      auto msg = NewMessage(*desc);
      error = FromTable(L, 2, *msg);
      std::string bytes;
      if (error.empty()) {
        const CodecStatus status = MessageCodec::Encode(*msg, bytes);
        error = status.error;
      }
      if (error.empty()) {
        lua_pushlstring(L, bytes.data(), bytes.size());
        return 1;
      }
      error = "encode: " + error;
    }
    PushError(L, error);
  }
  return lua_error(L);
}

int Decode(lua_State* L) {
  {
    std::string error;
    const Descriptor* desc = CheckArguments(L, LUA_TSTRING, "decode", error);
    if (error.empty()) {
      auto msg = NewMessage(*desc);
      size_t size = 0;
      // The explicit size keeps zero bytes inside the data. The pointer stays valid because the
      // string remains on the stack as argument 2.
      const char* data = lua_tolstring(L, 2, &size);
      const CodecStatus status = MessageCodec::Decode(std::string_view(data, size), *msg);
      if (status.ok()) {
        PushTable(L, *msg);
        return 1;
      }
      error = "decode: " + status.error;
    }
    PushError(L, error);
  }
  return lua_error(L);
}

}  // namespace

int OpenMessageTableLibrary(lua_State* L) {
  const luaL_Reg functions[] = {{"encode", &Encode}, {"decode", &Decode}, {nullptr, nullptr}};
  lua_newtable(L);
  luaL_register(L, nullptr, functions);
  return 1;
}

}  // namespace Corvane::luamsg

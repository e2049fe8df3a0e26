/*
 * Converts one field value at a time between the Lua stack and a protobuf message through
 * reflection, choosing the accessor by the field's C++ type. The push functions leave one Lua
 * value for whatever type they meet, and nil for a type they do not handle. StoreScalar goes the
 * other way and writes to the message only after the value has passed its checks. Failures come
 * back as text, which PushError can turn into a positioned error for the caller to raise.
 */
#include "net/messages/lua/LuaFieldValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <google/protobuf/descriptor.h>

namespace Corvane::luamsg {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// An integral Lua number within [lo, hi] (64-bit bounds compared as doubles, the top excluded
// because 2^63 is not representable as int64).
template <class T>
bool ReadInteger(lua_State* L, int index, T& out) {
  // lua_tonumber would also convert a numeric string, so the type test is what refuses "5" for an
  // integer field.
  if (lua_type(L, index) != LUA_TNUMBER) {
    return false;
  }
  const lua_Number d = lua_tonumber(L, index);
  constexpr auto lo = static_cast<lua_Number>(std::numeric_limits<T>::min());
  constexpr auto hi = static_cast<lua_Number>(std::numeric_limits<T>::max());
  // The floor test refuses fractions and NaN, the bounds refuse both infinities. For int32,
  // 2147483647 passes and 2147483648 does not. For int64, hi rounds up to 2^63, so d >= hi has to
  // refuse that value too, or the cast below would overflow.
  if (d != std::floor(d) || d < lo || d > hi || (sizeof(T) == 8 && d >= hi)) {
    return false;
  }
  out = static_cast<T>(d);
  return true;
}

std::string Mismatch(lua_State* L, int index, const FieldDescriptor& field) {
  return field.full_name() + ": " + ExpectedType(field) + " expected, got " + luaL_typename(L, index);
}

}  // namespace

// Level 1 is the function that called the running C function, so a script sees its own line. The
// result is a Lua string, which lets the caller destroy `text` before raising.
void PushError(lua_State* L, const std::string& text) {
  luaL_where(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
}

std::string ExpectedType(const FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
      return "integer";
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return "number";
    case FieldDescriptor::CPPTYPE_BOOL:
      return "boolean";
    case FieldDescriptor::CPPTYPE_STRING:
      return "string";
    case FieldDescriptor::CPPTYPE_ENUM:
      return field.enum_type()->full_name() + " value";
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return field.message_type()->full_name();
    default:
      return "value";
  }
}

void PushScalar(lua_State* L, const Message& msg, const FieldDescriptor& field) {
  const auto& refl = *msg.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L, refl.GetInt32(msg, &field));
      return;
    case FieldDescriptor::CPPTYPE_INT64:
      lua_pushnumber(L, static_cast<lua_Number>(refl.GetInt64(msg, &field)));
      return;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, refl.GetDouble(msg, &field));
      return;
    case FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, refl.GetBool(msg, &field) ? 1 : 0);
      return;
    case FieldDescriptor::CPPTYPE_ENUM:
      // The library reports the first member for an enum never set; a required one holds 0.
      lua_pushnumber(L,
                     field.is_required() && !refl.HasField(msg, &field) ? 0 : refl.GetEnumValue(msg, &field));
      return;
    case FieldDescriptor::CPPTYPE_STRING: {
      // Text and bytes share CPPTYPE_STRING, so type() has to tell them apart.
      const bool hasDefault = !field.is_required() && field.type() == FieldDescriptor::TYPE_STRING;
      if (!refl.HasField(msg, &field) && !hasDefault) {
        lua_pushnil(L);
        return;
      }
      // Reflection may fill scratch instead of returning a reference into the message, so scratch
      // has to live until the push has copied the bytes.
      std::string scratch;
      const std::string& value = refl.GetStringReference(msg, &field, &scratch);
      lua_pushlstring(L, value.data(), value.size());
      return;
    }
    default:
      // Still pushes one value, because MessageIndex reports one result whichever case ran.
      lua_pushnil(L);
      return;
  }
}

// Entries have no presence, so nothing is tested for being set. `i` must be within the list;
// ListIndex checks that before calling.
void PushRepeatedScalar(lua_State* L, const Message& msg, const FieldDescriptor& field, int i) {
  const auto& refl = *msg.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L, refl.GetRepeatedInt32(msg, &field, i));
      return;
    case FieldDescriptor::CPPTYPE_INT64:
      lua_pushnumber(L, static_cast<lua_Number>(refl.GetRepeatedInt64(msg, &field, i)));
      return;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, refl.GetRepeatedDouble(msg, &field, i));
      return;
    case FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, refl.GetRepeatedBool(msg, &field, i) ? 1 : 0);
      return;
    case FieldDescriptor::CPPTYPE_ENUM:
      lua_pushnumber(L, refl.GetRepeatedEnumValue(msg, &field, i));
      return;
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& value = refl.GetRepeatedStringReference(msg, &field, i, &scratch);
      lua_pushlstring(L, value.data(), value.size());
      return;
    }
    default:
      lua_pushnil(L);
      return;
  }
}

// Each case checks the value before it adds or sets. The is_repeated test matters because
// reflection treats Add on a singular field, or Set on a repeated one, as a usage error.
std::string StoreScalar(lua_State* L, int index, Message& msg, const FieldDescriptor& field) {
  const auto& refl = *msg.GetReflection();
  const bool repeated = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      int32_t value = 0;
      if (!ReadInteger(L, index, value)) {
        return Mismatch(L, index, field);
      }
      repeated ? refl.AddInt32(&msg, &field, value) : refl.SetInt32(&msg, &field, value);
      return {};
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      int64_t value = 0;
      if (!ReadInteger(L, index, value)) {
        return Mismatch(L, index, field);
      }
      repeated ? refl.AddInt64(&msg, &field, value) : refl.SetInt64(&msg, &field, value);
      return {};
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      if (lua_type(L, index) != LUA_TNUMBER) {
        return Mismatch(L, index, field);
      }
      const double value = lua_tonumber(L, index);
      repeated ? refl.AddDouble(&msg, &field, value) : refl.SetDouble(&msg, &field, value);
      return {};
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
      // lua_toboolean accepts every value and would turn 0 into true, so anything but a real
      // boolean is refused.
      if (lua_type(L, index) != LUA_TBOOLEAN) {
        return Mismatch(L, index, field);
      }
      const bool value = lua_toboolean(L, index) != 0;
      repeated ? refl.AddBool(&msg, &field, value) : refl.SetBool(&msg, &field, value);
      return {};
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      int32_t value = 0;
      if (!ReadInteger(L, index, value)) {
        return Mismatch(L, index, field);
      }
      // The message could not be sent with it anyway; say so where the script sets it.
      if (field.enum_type()->FindValueByNumber(value) == nullptr) {
        return field.full_name() + ": " + std::to_string(value) + " is not a member of " +
               field.enum_type()->full_name();
      }
      repeated ? refl.AddEnumValue(&msg, &field, value) : refl.SetEnumValue(&msg, &field, value);
      return {};
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      // lua_tolstring would turn a number into a string in its stack slot; this test keeps numbers
      // out of string fields.
      if (lua_type(L, index) != LUA_TSTRING) {
        return Mismatch(L, index, field);
      }
      size_t size = 0;
      const char* data = lua_tolstring(L, index, &size);
      // Copied by length, so zero bytes inside the value survive.
      std::string value(data, size);
      repeated ? refl.AddString(&msg, &field, std::move(value))
               : refl.SetString(&msg, &field, std::move(value));
      return {};
    }
    default:
      return Mismatch(L, index, field);
  }
}

}  // namespace Corvane::luamsg

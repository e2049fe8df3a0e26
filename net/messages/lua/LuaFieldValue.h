#pragma once
// Moving single field values between the Lua stack and a message, as scripts see them:
// numbers (int32, int64, double; enums by member number), booleans and strings (text and bytes
// alike). Nested messages and lists are left to the callers, which differ in how they show them.
// Main thread (the script state's).
#include <string>

#include <google/protobuf/message.h>
#include <lua.hpp>

namespace Corvane::luamsg {

// Pushes the value of a singular scalar, string or enum field as a script reads it: a required enum
// never set reads 0; a string or bytes field without a value reads nil, except an optional text,
// which reads its default.
void PushScalar(lua_State* L, const google::protobuf::Message& msg,
                const google::protobuf::FieldDescriptor& field);

// Pushes entry `i` of a repeated scalar, string or enum field.
void PushRepeatedScalar(lua_State* L, const google::protobuf::Message& msg,
                        const google::protobuf::FieldDescriptor& field, int i);

// Checks the Lua value at `index` against the field's type and stores it (sets a singular field,
// appends to a repeated one). Returns the reason when the value does not fit, leaving `msg` as it
// was; "" when stored.
[[nodiscard]] std::string StoreScalar(lua_State* L, int index, google::protobuf::Message& msg,
                                      const google::protobuf::FieldDescriptor& field);

// "string", "integer", ...: what a field of this type takes, for error texts.
[[nodiscard]] std::string ExpectedType(const google::protobuf::FieldDescriptor& field);

// Pushes `text` with the calling position in front, ready for lua_error.
void PushError(lua_State* L, const std::string& text);

}  // namespace Corvane::luamsg

/*
 * Shows protobuf messages to scripts as userdata whose fields read and write the native message
 * directly. A box holds a shared pointer; for a nested message or list entry it aliases into the
 * outer message and shares its ownership, so the outermost message is not freed while a script
 * holds a part of it. Assigning or adding a message copies it in, then points the script's object
 * at the copy. Metamethods gather an error as text, push it, leave the scope of their C++ locals
 * and only then raise it.
 */
#include "net/messages/lua/MessageObject.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include <google/protobuf/descriptor.h>

#include "net/messages/lua/LuaFieldValue.h"

namespace Corvane::luamsg {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr const char* kMessageMeta = "Corvane.MessageObject";
constexpr const char* kListMeta = "Corvane.MessageList";

struct MessageBox {
  std::shared_ptr<Message> msg;
};

// A repeated field of `owner`.
struct ListBox {
  std::shared_ptr<Message> owner;
  const FieldDescriptor* field;
};

template <class Box>
Box* NewBox(lua_State* L, const char* meta, Box value) {
  void* memory = lua_newuserdata(L, sizeof(Box));
  // Constructed before the metatable is set, so __gc cannot run on raw memory. The metatable must
  // already be registered under `meta`, or the destructor would never run.
  auto* box = new (memory) Box(std::move(value));
  luaL_getmetatable(L, meta);
  lua_setmetatable(L, -2);
  return box;
}

template <class Box>
int Collect(lua_State* L) {
  static_cast<Box*>(lua_touserdata(L, 1))->~Box();
  return 0;
}

// Raises the error text on top of the stack. Callers keep no native object with a destructor alive
// across this call.
int RaiseTop(lua_State* L) { return lua_error(L); }

// Copies `source` into `target`, then makes the script object at `index` stand for `target`.
// Copied through a scratch message, so a source that lives inside the target stays readable.
void StoreMessage(lua_State* L, int index, const std::shared_ptr<Message>& root, Message& target,
                  const Message& source) {
  std::unique_ptr<Message> scratch(source.New());
  scratch->CopyFrom(source);
  target.GetReflection()->Swap(&target, scratch.get());
  // Has to come last, since replacing the pointer may free the message `source` refers to. After
  // a.child = c, writing c.x changes a.child; after a later b.child = c, c stands for b.child and
  // a.child keeps its values.
  static_cast<MessageBox*>(lua_touserdata(L, index))->msg = std::shared_ptr<Message>(root, &target);
}

// Checks that the value at `index` is a message object of the field's class.
bool CheckMessageArg(lua_State* L, int index, const FieldDescriptor& field, std::string& error) {
  const Message* value = ToMessage(L, index);
  // Swap in StoreMessage needs both messages to be of the same class, which this comparison
  // ensures.
  if (value == nullptr || value->GetDescriptor() != field.message_type()) {
    error = field.full_name() + ": " + field.message_type()->full_name() + " expected, got " +
            TypeNameAt(L, index);
    return false;
  }
  return true;
}

// Reads the key from stack slot 2, where both __index and __newindex receive it. A null result
// comes with a filled `error`, which MessageNewIndex relies on.
const FieldDescriptor* FindField(lua_State* L, const Message& msg, std::string& error) {
  if (lua_type(L, 2) != LUA_TSTRING) {
    error = msg.GetDescriptor()->full_name() + ": field name expected, got " + luaL_typename(L, 2);
    return nullptr;
  }
  const FieldDescriptor* field = msg.GetDescriptor()->FindFieldByName(lua_tostring(L, 2));
  if (field == nullptr) {
    error = msg.GetDescriptor()->full_name() + " has no field '" + lua_tostring(L, 2) + "'";
  }
  return field;
}

int MessageIndex(lua_State* L) {
  {
    // Raises by itself on a wrong object, so it comes before any local that has a destructor.
    auto& box = *static_cast<MessageBox*>(luaL_checkudata(L, 1, kMessageMeta));
    std::string error;
    const FieldDescriptor* field = FindField(L, *box.msg, error);
    if (field != nullptr) {
      const auto& refl = *box.msg->GetReflection();
      if (field->is_repeated()) {
        // An empty list is still an object, not nil, so a script can add to it. Each read makes a
        // new box, so two reads of one field do not compare equal in Lua.
        NewBox(L, kListMeta, ListBox{box.msg, field});
      } else if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        PushScalar(L, *box.msg, *field);
      } else if (refl.HasField(*box.msg, field)) {
        // Reached only when the field is set: MutableMessage would otherwise create it, and a mere
        // read would change the message.
        PushMessage(L, std::shared_ptr<Message>(box.msg, refl.MutableMessage(box.msg.get(), field)));
      } else {
        lua_pushnil(L);
      }
      return 1;
    }
    PushError(L, error);
  }
  return RaiseTop(L);
}

int MessageNewIndex(lua_State* L) {
  {
    auto& box = *static_cast<MessageBox*>(luaL_checkudata(L, 1, kMessageMeta));
    std::string error;
    if (const FieldDescriptor* field = FindField(L, *box.msg, error)) {
      Message& msg = *box.msg;
      const auto& refl = *msg.GetReflection();
      if (field->is_repeated()) {
        error = field->full_name() + " is a list: add to it instead";
      } else if (lua_isnil(L, 3)) {
        refl.ClearField(&msg, field);
      } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        // Checked before MutableMessage, so a refused value leaves no empty nested message behind.
        if (CheckMessageArg(L, 3, *field, error)) {
          StoreMessage(L, 3, box.msg, *refl.MutableMessage(&msg, field), *ToMessage(L, 3));
        }
      } else {
        error = StoreScalar(L, 3, msg, *field);
      }
    }
    if (error.empty()) {
      return 0;
    }
    PushError(L, error);
  }
  return RaiseTop(L);
}

int MessageToString(lua_State* L) {
  const auto& box = *static_cast<MessageBox*>(luaL_checkudata(L, 1, kMessageMeta));
  const std::string text = box.msg->GetDescriptor()->full_name() + " { " + box.msg->ShortDebugString() + " }";
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// Called as list:Add(value), with the list in slot 1 and the value in slot 2. A message is checked
// before AddMessage, so a refused one adds no entry.
int ListAdd(lua_State* L) {
  {
    auto& list = *static_cast<ListBox*>(luaL_checkudata(L, 1, kListMeta));
    Message& owner = *list.owner;
    const FieldDescriptor& field = *list.field;
    std::string error;
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      error = StoreScalar(L, 2, owner, field);
    } else if (CheckMessageArg(L, 2, field, error)) {
      // Entries keep their addresses as the list grows, so the value may be one of them.
      Message* entry = owner.GetReflection()->AddMessage(&owner, &field);
      StoreMessage(L, 2, list.owner, *entry, *ToMessage(L, 2));
    }
    if (error.empty()) {
      return 0;
    }
    PushError(L, error);
  }
  return RaiseTop(L);
}

int ListIndex(lua_State* L) {
  {
    auto& list = *static_cast<ListBox*>(luaL_checkudata(L, 1, kListMeta));
    const auto& refl = *list.owner->GetReflection();
    const int count = refl.FieldSize(*list.owner, list.field);
    if (lua_type(L, 2) == LUA_TSTRING) {
      const std::string_view key = lua_tostring(L, 2);
      if (key == "Count") {
        lua_pushnumber(L, count);
        return 1;
      }
      if (key == "Add") {
        lua_pushcfunction(L, &ListAdd);
        return 1;
      }
    }
    if (lua_type(L, 2) == LUA_TNUMBER) {
      const lua_Number at = lua_tonumber(L, 2);
      // Entries count from 0: with three of them, 0 and 2 pass while 3, -1 and 1.5 are refused.
      // The range tests come first, so the cast to int cannot overflow.
      if (at >= 0 && at < count && at == static_cast<int>(at)) {
        const int i = static_cast<int>(at);
        if (list.field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
          PushMessage(L, std::shared_ptr<Message>(
                             list.owner, refl.MutableRepeatedMessage(list.owner.get(), list.field, i)));
        } else {
          PushRepeatedScalar(L, *list.owner, *list.field, i);
        }
        return 1;
      }
      PushError(L, list.field->full_name() + ": index " + std::string(lua_tostring(L, 2)) +
                       " out of range 0.." + std::to_string(count - 1));
    } else {
      PushError(
          L, list.field->full_name() + ": a list has Count, Add and entries 0.." + std::to_string(count - 1));
    }
  }
  return RaiseTop(L);
}

int ListLength(lua_State* L) {
  const auto& list = *static_cast<ListBox*>(luaL_checkudata(L, 1, kListMeta));
  lua_pushnumber(L, list.owner->GetReflection()->FieldSize(*list.owner, list.field));
  return 1;
}

void EnsureMetatables(lua_State* L) {
  // luaL_newmetatable pushes the table whether or not it has just made it, hence the pop outside
  // the branch.
  if (luaL_newmetatable(L, kMessageMeta) != 0) {
    const luaL_Reg methods[] = {{"__index", &MessageIndex},
                                {"__newindex", &MessageNewIndex},
                                {"__tostring", &MessageToString},
                                {"__gc", &Collect<MessageBox>},
                                {nullptr, nullptr}};
    luaL_register(L, nullptr, methods);
  }
  lua_pop(L, 1);
  if (luaL_newmetatable(L, kListMeta) != 0) {
    // There is no __newindex, so list[0] = x is a Lua error.
    const luaL_Reg methods[] = {
        {"__index", &ListIndex}, {"__len", &ListLength}, {"__gc", &Collect<ListBox>}, {nullptr, nullptr}};
    luaL_register(L, nullptr, methods);
  }
  lua_pop(L, 1);
}

// Pushes the global table at a dotted path, creating the missing parts.
void PushPath(lua_State* L, std::string_view path) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string part(path.substr(0, dot));
    lua_getfield(L, -1, part.c_str());
    // An existing table is reused, so a nested type can register before or after its parent. A
    // value that is not a table is replaced.
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, part.c_str());
    }
    // Drops the parent, so one table remains: for "A.B" the top goes from globals to A to A.B.
    lua_remove(L, -2);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
}

int NewMessage(lua_State* L) {
  const auto* desc = static_cast<const Descriptor*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(desc);
  // The factory keeps the prototype; New makes a separate message, which the shared pointer owns.
  PushMessage(L, std::shared_ptr<Message>(prototype->New()));
  return 1;
}

}  // namespace

void PushMessage(lua_State* L, std::shared_ptr<Message> msg) {
  EnsureMetatables(L);
  NewBox(L, kMessageMeta, MessageBox{std::move(msg)});
}

// Returns null for other values where luaL_checkudata would raise, so callers can word their own
// error. The pointer is borrowed from the box.
Message* ToMessage(lua_State* L, int index) {
  auto* box = static_cast<MessageBox*>(luaL_testudata(L, index, kMessageMeta));
  return box == nullptr ? nullptr : box->msg.get();
}

std::string TypeNameAt(lua_State* L, int index) {
  if (const Message* msg = ToMessage(L, index)) {
    return msg->GetDescriptor()->full_name();
  }
  return luaL_typename(L, index);
}

void RegisterMessageClass(lua_State* L, const Descriptor& desc) {
  EnsureMetatables(L);
  PushPath(L, desc.full_name());
  // Stored as a bare address, so the descriptor must outlive the Lua state.
  lua_pushlightuserdata(L, const_cast<Descriptor*>(&desc));
  lua_pushcclosure(L, &NewMessage, 1);
  lua_setfield(L, -2, "New");
  lua_pop(L, 1);
}

void RegisterEnum(lua_State* L, const google::protobuf::EnumDescriptor& desc) {
  PushPath(L, desc.full_name());
  for (int i = 0; i < desc.value_count(); ++i) {
    // PushScalar gives enum fields as these same numbers, so scripts can compare the two.
    lua_pushnumber(L, desc.value(i)->number());
    lua_setfield(L, -2, desc.value(i)->name().c_str());
  }
  lua_pop(L, 1);
}

}  // namespace Corvane::luamsg

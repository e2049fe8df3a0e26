/*
 * Exposes networking to Lua: connections, event buses, constants and records, the HTTP manager,
 * the ping component, byte buffers and the network manager. Connections and buses are bound by
 * templates that put the members on a generic base class and leave the concrete class as a child
 * with none of its own. Script functions come in as LuaFunction values and are wrapped as C++
 * callbacks; those on a bus also carry the function's identity, by which a later removal finds
 * them. Bus payloads cross through a small struct whose ToScript and FromScript translate each
 * way. BindNetworkClasses runs the four binders, then registers the message classes on the raw Lua
 * state.
 */
#include "framework/bindings/NetworkBinding.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <spdlog/spdlog.h>

#include "framework/bindings/ScriptArgs.h"
#include "framework/netstatus/FramePing.h"
#include "framework/network/NetWorkHttpManager.h"
#include "framework/network/NetworkManager.h"
#include "framework/routines/InvokeManager.h"
#include "net/BattleNetWorkSocket.h"
#include "net/ByteBuffer.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "net/NotiConst.h"
#include "net/PackCodec.h"
#include "net/RoomNetWorkSocket.h"
#include "net/SocketDisPatcher.h"
#include "net/messages/lua/ScriptMessages.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaFunction;
using ::lua::LuaState;
using ::lua::LuaValue;

// What a handler made from a script function is compared by: the function's identity, so the same
// function registered twice under one key is one registration.
template <class Handler>
Handler HandlerKey(const ::lua::LuaRef::Identity& id, typename Handler::Call call = {}) {
  // Without a call the result serves only for comparison, which is how the removals below use it;
  // with one it is a handler that can run. The two are equal when state and value match.
  return Handler(id.state, id.value, std::move(call));
}

// A script function as a bus handler; nil is the missing handler, skipped at dispatch. A function
// released while registered (its state closed) is dropped from the bus at its next dispatch, logged,
// and the dispatch goes on; a script error ends the dispatch and reaches DisPath's caller.
template <class Payload, class Bus, class Key, class ToScriptValue>
typename Bus::OnActionHander ScriptHandler(Bus& bus, Key key, const LuaFunction& function, ToScriptValue toScript) {
  using Handler = typename Bus::OnActionHander;
  // Tested before anything else, since nil has no function to take an identity from.
  if (function.IsNull()) return Handler();
  // Read now and captured by value, so that the drop branch below need not ask a released function
  // for its identity.
  const ::lua::LuaRef::Identity id = function.ValueIdentity();
  // The bus is captured by reference, so it must outlive the handler; it is the same bus that
  // stores the handler. Key, function and identity are copies.
  return HandlerKey<Handler>(id, [&bus, key, function, id, toScript](const Payload& payload) {
    if (!function.IsAlive()) {
      spdlog::error("handler of event {} dropped: LuaFunction has been disposed", key);
      // A key with the same identity but no call is enough to match the registered handler. The
      // removal happens while the bus is dispatching to this very handler, so the bus has to cope
      // with its listeners changing during a dispatch.
      bus.RemoveEventListener(key, HandlerKey<Handler>(id));
      // Leave at once: the removal may have destroyed this closure, and the captured values with
      // it.
      return;
    }
    const ::lua::CallResult result = function.Call(toScript(payload));
    // Call reports a script error in its result and not by throwing. Without this line the error
    // would be lost here, as nothing else looks at the result.
    if (!result.ok) throw std::runtime_error(result.error);
  });
}

// Socket bus payloads: an envelope's data as one Lua string, nil when it carries none.
struct SocketPayload {
  using Script = std::optional<Bytes>;
  // Returns the envelope's own data by reference, so this step copies no bytes. A missing value
  // and a present but empty string stay distinct.
  static const std::optional<Bytes>& ToScript(const std::optional<Bytes>& data) { return data; }
  static std::optional<Bytes> FromScript(const Script& data) { return data; }
};

// In-match payloads: none, booleans, numbers (floats, the type of the match's own values) and texts
// cross as themselves; anything else a script sends (a table, a function, an object) travels as that
// script value and reaches script listeners unchanged. A native record reads as nil in scripts.
struct GamePayload {
  using Script = LuaValue;
  // any_cast matches the exact stored type and converts nothing, so each type needs its own test.
  // An int 7 fails the bool, float and double tests and leaves as the integer 7; a std::uint16_t 7
  // would match none of them and read as nil, as an empty payload does. A new native payload type
  // needs a line here to reach scripts.
  static LuaValue ToScript(const std::any& payload) {
    if (const auto* b = std::any_cast<bool>(&payload)) return *b;
    if (const auto* f = std::any_cast<float>(&payload)) return *f;
    if (const auto* d = std::any_cast<double>(&payload)) return *d;
    if (const auto* i = std::any_cast<int>(&payload)) return static_cast<std::int32_t>(*i);
    if (const auto* s = std::any_cast<std::string>(&payload)) return *s;
    if (const auto* v = std::any_cast<LuaValue>(&payload)) return *v;
    return {};
  }
  // Each branch returns the bare value, so that std::any holds exactly the type ToScript probes
  // for. Nil becomes an empty std::any.
  static std::any FromScript(const LuaValue& value) {
    const LuaValue::Variant& v = value.Get();
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    // Narrowing to float costs precision beyond 24 significant bits: a script that sends 16777217
    // is heard as 16777216. Large ids are better sent as text.
    if (const auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    // Stored as a LuaValue, the type that the last test in ToScript looks for.
    return value;
  }
};

// P is what the bus carries, X the type of its event keys, and Payload the pair of converters
// between P and a script value. The generic class is registered first because the concrete one
// names it as its base.
template <class Bus, class P, class X, class Payload>
void BindBus(LuaState& state, const char* genericName, const char* name) {
  using Generic = DisPatcherBase<Bus, P, X>;
  using Handler = typename Generic::OnActionHander;
  // Instance hands out the address of the singleton, so scripts and C++ code add listeners to the
  // same bus.
  Class<Generic>(state, genericName)
      .StaticProperty("Instance", [] { return &Bus::Instance(); })
      .Method("AddEventListener",
              [](Generic& bus, X x, const LuaFunction& hander) {
                // The key is passed twice: the bus files the handler under it, and the handler
                // keeps it to be able to remove itself.
                bus.AddEventListener(x, ScriptHandler<P>(bus, x, hander, &Payload::ToScript));
              })
      .Method("RemoveEventListener",
              [](Generic& bus, X x, const LuaFunction& hander) {
                // No converter is needed to remove: the identity alone equals what
                // AddEventListener stored. Nil maps to the same empty handler that a nil
                // registration adds.
                bus.RemoveEventListener(x, hander.IsNull() ? Handler() : HandlerKey<Handler>(hander.ValueIdentity()));
              })
      .Method("DisPath", [](Generic& bus, X x, const typename Payload::Script& p) { bus.DisPath(x, Payload::FromScript(p)); })
      .Method("Dispose", &Generic::Dispose);
  Class<Bus>(state, name).template Base<Generic>();
}

template <class Socket, class P>
void BindConnection(LuaState& state, const char* genericName, const char* name) {
  using Generic = NetWorkSocketBase<Socket, P>;
  // OnConnectOk is wrapped by binding::Callback when written and turned back by binding::ScriptOf
  // when read. ServerDisConnect ignores its first argument, yet scripts still have to fill that
  // place, because protoStr is read from the second.
  Class<Generic>(state, genericName)
      .template Base<engine::Behaviour>()
      .StaticProperty("Instance", [] { return Socket::Instance(); })
      .Method("Connect",
              [](Generic& s, const std::string& ip, int point, const LuaFunction& connectCallBack) {
                // Callback<> has no parameters, so the script function is called without
                // arguments.
                s.Connect(ip, point, binding::Callback<>(connectCallBack));
              })
      .Method("AsyncConnect",
              [](Generic& s, const std::string& ip, int point, const LuaFunction& connectCallBack) {
                s.AsyncConnect(ip, point, binding::Callback<>(connectCallBack));
              })
      .Method("SendMsg", [](Generic& s, const Bytes& buffer) { return s.SendMsg(buffer); })
      .Method("DisConnect", [](Generic& s) { s.DisConnect(); })
      .Method("LoginFail", [](Generic& s) { s.LoginFail(); })
      // Scripts hold no socket of their own: the test runs on the connection's current one.
      .Method("ServerDisConnect",
              [](Generic& s, const LuaValue& /*Client*/, const std::string& protoStr) { s.ServerDisConnect(protoStr); })
      .Method("CloseSocket", [](Generic& s) { s.CloseSocket(); })
      .Method("Dispose", [](Generic& s) { s.Dispose(); })
      .Property(
          "OnConnectOk", [](const Generic& s) { return binding::ScriptOf(s.OnConnectOk); },
          [](Generic& s, const LuaFunction& callback) { s.OnConnectOk = binding::Callback<>(callback); });
  Class<Socket>(state, name).template Base<Generic>();
}

void BindConnectionsAndBuses(LuaState& state) {
  // The long names spell out the base template and its arguments. Scripts find the classes by
  // these strings, so changing one breaks the scripts that use it.
  BindConnection<RoomNetWorkSocket, Msg::MS2C>(state, "NetWorkSocketBase_RoomNetWorkSocket_Msg_MS2C",
                                               "RoomNetWorkSocket");
  BindConnection<BattleNetWorkSocket, BattleMsg::BS2C>(state, "NetWorkSocketBase_BattleNetWorkSocket_BattleMsg_BS2C",
                                                       "BattleNetWorkSocket");
  // The two buses differ in key as well as payload: this one takes 32-bit keys and optional bytes,
  // the next one 16-bit keys and std::any. A key such as 70000 fits only this one.
  BindBus<SocketDisPatcher, std::optional<Bytes>, std::int32_t, SocketPayload>(
      state, "DisPatcherBase_SocketDisPatcher_byte_int", "SocketDisPatcher");
  BindBus<GameDispatcher, std::any, std::uint16_t, GamePayload>(state, "DisPatcherBase_GameDispatcher_object_ushort",
                                                                "GameDispatcher");
  // The scripts use the in-match ids as numbers: the class carries no members for them.
  Class<DisPatcherCommonClass>(state, "DisPatcherCommonClass");
}

void BindRecords(LuaState& state) {
  Class<NotiConst> noti(state, "NotiConst");
  // Every entry of kAll becomes a read-only property, so a constant added there reaches scripts
  // without a change here. The getter holds its own copy of the value.
  for (const auto& entry : NotiConst::kAll) noti.StaticProperty(entry.first, [value = entry.second] { return value; });

  // Scripts may make one; the codec's operations are theirs through the Corvane.Util entry points.
  Class<PackCodec>(state, "PackCodec").Constructor<>();

  using CallBack = InvokeManager::CallBack;
  Class<CallBack>(state, "CallBack")
      .Static("New",
              [](const LuaFunction& action, std::optional<float> seconds, engine::GameObject* obj) {
                // With seconds left out m_timer is 0; New(f, 2.5, obj) sets it to 2.5.
                auto record = std::make_shared<CallBack>();
                // The wrapper takes a GameObject pointer, which the script function receives as
                // its argument. The m_Action setter below has to wrap with the same signature.
                record->m_Action = binding::Callback<engine::GameObject*>(action);
                record->m_timer = seconds.value_or(0.0f);
                record->m_obj = obj;
                return record;
              })
      .Property(
          "m_Action", [](const CallBack& c) { return binding::ScriptOf(c.m_Action); },
          [](CallBack& c, const LuaFunction& action) { c.m_Action = binding::Callback<engine::GameObject*>(action); })
      .Property("m_timer", &CallBack::m_timer)
      .Property(
          "m_obj", [](const CallBack& c) { return c.m_obj.Get(); },
          [](CallBack& c, engine::GameObject* obj) { c.m_obj = obj; });
}

// The string keys of a script table with text (or number) values, as form fields.
NetWorkHttpManager::Dic TextFields(const ::lua::LuaTable& table) {
  NetWorkHttpManager::Dic fields;
  lua_State* L = table.State();
  // A table handle without a state gives no fields and raises no error.
  if (L == nullptr) return fields;
  if (!table.Push(L)) {
    // A failed Push still leaves one value on the stack; popping it returns the stack to the
    // height it had on entry.
    lua_pop(L, 1);
    return fields;
  }
  // A nil key asks lua_next for the first entry. The table now lies at -2, where the loop expects
  // it.
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    // Only string keys: lua_tostring on a number key would change it under lua_next.
    if (lua_type(L, -2) == LUA_TSTRING && lua_isstring(L, -1) != 0)
      fields.emplace(lua_tostring(L, -2), lua_tostring(L, -1));
    // Drops the value but keeps the key, from which lua_next finds the next entry. For {id = 5,
    // [1] = "x"} the result is the single field id = "5": a number passes lua_isstring as a value,
    // while the numeric key is skipped.
    lua_pop(L, 1);
  }
  // lua_next took the last key off when it returned 0, so the table is all that is left to remove.
  lua_pop(L, 1);
  return fields;
}

void BindHttpAndPing(LuaState& state) {
  Class<CallBackArgs>(state, "CallBackArgs")
      .Property("HasError", &CallBackArgs::HasError)
      .Property("ErrorMsg", &CallBackArgs::ErrorMsg)
      .Property("Value", &CallBackArgs::Value);
  // TextFields copies the table during the SendData call, so later changes to it by the script do
  // not reach the request.
  Class<NetWorkHttpManager>(state, "NetWorkHttpManager")
      .Base<Manager>()
      .Method("SendData",
              [](NetWorkHttpManager& m, const std::string& url, const LuaFunction& callBack, bool IsPost,
                 const ::lua::LuaTable& dic) {
                // A released handle is skipped, never called.
                m.SendData(
                    url,
                    [callBack](CallBackArgs& args) {
                      // The script gets the manager's own args object by pointer, not a copy. The
                      // result is discarded, so a script error ends here, unlike in ScriptHandler,
                      // where it is thrown on to the caller.
                      if (callBack.IsAlive()) (void)callBack.Call(&args);
                    },
                    IsPost, TextFields(dic));
              })
      .Property("IsBusy", &NetWorkHttpManager::IsBusy)
      .Method("AddValueToDic", &NetWorkHttpManager::AddValueToDic)
      .Method("RemoveValueToDic", &NetWorkHttpManager::RemoveValueToDic)
      .Method("GetDic", [](NetWorkHttpManager& m) { return m.GetDic(); })
      .Method("ClearDic", &NetWorkHttpManager::ClearDic);
  Class<FramePing>(state, "FramePing")
      .Base<engine::Behaviour>()
      .Property("updateInterval", &FramePing::updateInterval)
      .Property("IsOnSyncMs", &FramePing::IsOnSyncMs)
      .Property("timer", &FramePing::timer)
      .Property("curMs", &FramePing::curMs)
      .Method("SetSyncMsgOpen", &FramePing::SetSyncMsgOpen)
      .Method("PINGCallBack", &FramePing::PINGCallBack);
}

void BindScriptSocket(LuaState& state) {
  // Byte strings from scripts arrive as Bytes, hence the lambdas for WriteBytes and WriteBuffer.
  // CopyToReader returns a buffer by value; the shared pointer made from it gives the script a
  // second buffer beside the first.
  Class<ByteBuffer>(state, "ByteBuffer")
      .Static("New",
              [](const std::optional<Bytes>& bytes) {
                // Presence decides, not length: New("") takes the constructor that reads from
                // given bytes, while New() takes the default one.
                return bytes ? std::make_shared<ByteBuffer>(std::span<const std::uint8_t>(*bytes))
                             : std::make_shared<ByteBuffer>();
              })
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Method("WriteBool", &ByteBuffer::WriteBool)
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Method("WriteString", &ByteBuffer::WriteString)
      .Method("WriteBytes", [](ByteBuffer& b, const Bytes& v) { return b.WriteBytes(v); })
      .Method("WriteBuffer", [](ByteBuffer& b, const Bytes& v) { return b.WriteBuffer(v); })
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Method("ReadBool", &ByteBuffer::ReadBool)
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Method("ReadInt", &ByteBuffer::ReadInt)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Method("ReadString", &ByteBuffer::ReadString)
      .Method("ReadBytes", &ByteBuffer::ReadBytes)
      .Method("ReadBuffer", &ByteBuffer::ReadBuffer)
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Method("Flush", &ByteBuffer::Flush)
      .Method("CopyToReader", [](const ByteBuffer& b) { return std::make_shared<ByteBuffer>(b.CopyToReader()); })
      .Method("GetLength", &ByteBuffer::GetLength)
      .Method("Close", &ByteBuffer::Close);
  // AddEvent is static, so scripts call it on the class without holding a manager; the other
  // methods need the instance.
  Class<NetworkManager>(state, "NetworkManager")
      .Base<Manager>()
      .Static("AddEvent", [](int id, const ByteBuffer& buffer) { NetworkManager::AddEvent(id, buffer); })
      .Method("OnInit", &NetworkManager::OnInit)
      .Method("Unload", &NetworkManager::Unload)
      .Method("CallMethod",
              [](NetworkManager& m, std::string_view func, const std::vector<LuaValue>& args) {
                // Arguments travel as a list of LuaValue, so one call can mix numbers, texts and
                // tables. Func is a view and must not be kept beyond the call.
                return m.CallMethod(func, args);
              })
      .Method("SendConnect", &NetworkManager::SendConnect)
      .Method("SendMessage", &NetworkManager::SendMessage);
}

}  // namespace

// Several classes bound from here extend Manager or engine::Behaviour, which none of these binders
// registers, so the caller has to see to those bases.
void BindNetworkClasses(LuaState& state) {
  BindConnectionsAndBuses(state);
  BindRecords(state);
  BindHttpAndPing(state);
  BindScriptSocket(state);
  // Message classes, the codec entry points on Corvane.Util and the real "pb" / "protobuf.c".
  RegisterScriptMessages(state.Raw());
}

}  // namespace Corvane

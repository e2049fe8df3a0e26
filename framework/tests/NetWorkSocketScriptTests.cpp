// The lobby and battle connections, the socket and in-match buses and the network records as the
// client's scripts reach them: real Lua in the LuaManager's state, the components on the persistent
// object "NetWorkSocketManager" driven by the engine's frames, a loopback server on the other end.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/network/ConnectFailReport.h"
#include "net/BattleNetWorkSocket.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "net/NotiConst.h"
#include "net/RoomNetWorkSocket.h"
#include "net/SocketDisPatcher.h"
#include "net/messages/proto/BattleMsgType.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/proto/MsgType.pb.h"
#include "net/testing/LoopbackServer.h"
#include "net/testing/RefusingPort.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/lua/Stack.h"  // LuaTable::Set of an object

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using Peer = LoopbackServer::Peer;

// Builds the body of a server frame in two layers: the inner message is serialized first and its
// bytes become the data field of the envelope that carries the id. Without an inner message the
// envelope holds the id alone, so a call with just 1 gives message 1 with no payload.
template <class Envelope>
Bytes Encoded(std::int32_t id, const google::protobuf::Message* inner = nullptr) {
  if (inner == nullptr) return *PackCodec::Serialize(MakeEnvelope<Envelope>(id));
  const Bytes data = *PackCodec::Serialize(*inner);
  return *PackCodec::Serialize(MakeEnvelope<Envelope>(id, std::span<const std::uint8_t>(data)));
}

// A lobby server that answers a login with "hello " + its token.
void AnswerLogin(Peer& peer, const Bytes& body) {
  // Frames that do not decode, carry another command or hold an unreadable login get no answer; a
  // test waiting for the reply then runs into its frame limit.
  const auto request = PackCodec::Deserialize<Msg::MC2S>(body);
  if (!request || request->commandid() != MsgType::C2S_LOGIN) return;
  Msg::C2S_LOGIN login;
  if (!login.ParseFromString(request->data())) return;
  Msg::S2C_LOGIN reply;
  reply.set_resultcode(0);
  reply.set_resultmsg("hello " + login.token());
  peer.SendFrame(Encoded<Msg::MS2C>(MsgType::S2C_LOGIN, &reply));
}

// The engine is declared first: it exists when the constructor creates the manager object, and it
// is destroyed last, after the server has gone.
class NetWorkSocketScriptTest : public ::testing::Test {
 protected:
  NetWorkSocketScriptTest() {
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    InstallConnectFailReport();
    spdlog::default_logger()->sinks().push_back(logs);
  }
  // The playing flag is set through a static function and would otherwise carry over into the next
  // test.
  ~NetWorkSocketScriptTest() override {
    spdlog::default_logger()->sinks().pop_back();
    BattleNetWorkSocket::SetMatchPlaying(false);
  }

  // Runs a chunk with PORT replaced by the server's port; its first result as text, or "error: "
  // and the message's first line.
  std::string Run(std::string code) {
    // The search starts over after each replacement and ends because digits cannot spell PORT. The
    // letters PORT inside a longer word are replaced as well, so chunks must not use them
    // otherwise.
    for (auto at = code.find("PORT"); at != std::string::npos; at = code.find("PORT"))
      code.replace(at, 4, std::to_string(server.Port()));
    const ::lua::CallResult r = LuaManager::lua->DoString(code);
    // A chunk without results gives "", so a comparison with "" checks that it ran without an
    // error. Errors are cut at the first newline, which drops a traceback that follows the
    // message.
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText()) : "error: " + r.error.substr(0, r.error.find('\n'));
  }
  // Runs frames until the chunk returns true (bounded).
  bool FramesUntil(const std::string& condition) {
    // The condition is a whole chunk that has to return a boolean. A failing chunk gives "error:
    // ..." and counts as not yet true, so a typo in it shows up as a run to the limit.
    return testing::PumpUntil([&] { engine.Step(1.0F / 60.0F); }, [&] { return Run(condition) == "true"; });
  }
  // A few frames in which nothing more should happen.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(1.0F / 60.0F);
      std::this_thread::sleep_for(2ms);
    }
  }
  [[nodiscard]] bool Logged(const std::string& text) const {
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::Engine engine;
  LoopbackServer server{AnswerLogin};
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

TEST_F(NetWorkSocketScriptTest, ScriptsConnectSendAndReceiveOnThePersistentObject) {
  // The callback sets connected and the same chunk reads it, so Connect has to call back before it
  // returns; no frame runs in between. The login is packed twice, as a message and then as the
  // envelope's data, which is what AnswerLogin unpacks.
  ASSERT_EQ(Run(R"(
    got = {}
    local bus = SocketDisPatcher.Instance
    bus:AddEventListener(MsgType.Enums.S2C_LOGIN, function(data)
      got[#got + 1] = Corvane.Util.DeserializeSC2_LOGIN(data).resultMsg
    end)
    bus:AddEventListener(1, function(data) got[#got + 1] = 'one' end)
    bus:AddEventListener(88, function(data) got[#got + 1] = 'lost ' .. tostring(data) end)
    local room = RoomNetWorkSocket.Instance
    room:Connect('127.0.0.1', PORT, function() connected = true end)
    local login = Msg.C2S_LOGIN.New()
    login.userId = 7
    login.token = 'abc'
    local envelope = Msg.MC2S.New()
    envelope.commandId = MsgType.Enums.C2S_LOGIN
    envelope.data = Corvane.Util.SerializeC2S_LOGIN(login)
    return connected and room:SendMsg(Corvane.Util.SerializeMC2S(envelope))
  )"),
            "true");
  EXPECT_EQ(Run("return RoomNetWorkSocket.Instance.gameObject.name .. ' ' .. tostring(RoomNetWorkSocket.Instance == "
                "RoomNetWorkSocket.Instance)"),
            "NetWorkSocketManager true");
  RoomNetWorkSocket* room = RoomNetWorkSocket::Instance();
  EXPECT_EQ(room->GetGameObject()->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);
  const auto peer = server.WaitForPeer();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(FramesUntil("return got[1] == 'hello abc'"));

  // Five at once: the frame hook dispatches three, the next frame the other two.
  for (int i = 0; i < 5; ++i) peer->SendFrame(Encoded<Msg::MS2C>(1));
  // The step function is empty because no engine frame may run while the five messages arrive, or
  // some would be dispatched early. The login entry plus three makes 4 entries in got, and two
  // more make 6.
  ASSERT_TRUE(testing::PumpUntil([] {}, [&] { return room->Queued() == 5; }));
  engine.Step(1.0F / 60.0F);
  EXPECT_EQ(Run("return #got"), "4");
  engine.Step(1.0F / 60.0F);
  EXPECT_EQ(Run("return #got"), "6");

  peer->Close();
  ASSERT_TRUE(FramesUntil("return got[7] ~= nil"));
  EXPECT_EQ(Run("return got[7]"), "lost nil");
  Frames(5);
  EXPECT_EQ(Run("return #got"), "7") << "the drop is raised once";
}

TEST_F(NetWorkSocketScriptTest, AFailedConnectCallsLogingFail) {
  const testing::RefusingPort refusing;
  const std::uint16_t refused = refusing.Port();
  ASSERT_EQ(Run("fails = 0 RoomMessageMgr = { LogingFail = function() fails = fails + 1 end }"), "");
  struct Case {
    const char* connect;
    const char* failsAfter;
  };
  const std::string port = std::to_string(refused);
  // The counter runs on through the cases, so each expects one more than the case before and their
  // order is fixed. The second fails on its address text, the other two on the refusing port, the
  // last of them by the asynchronous way.
  const Case cases[] = {
      {"RoomNetWorkSocket.Instance:Connect('127.0.0.1', REFUSED, nil)", "1"},
      {"BattleNetWorkSocket.Instance:Connect('not-an-address', REFUSED, nil)", "2"},
      {"RoomNetWorkSocket.Instance:AsyncConnect('127.0.0.1', REFUSED, nil)", "3"},
  };
  for (const Case& c : cases) {
    std::string code = c.connect;
    // REFUSED is a separate placeholder because Run would turn PORT into the port of the loopback
    // server, where the connect would succeed.
    if (const auto at = code.find("REFUSED"); at != std::string::npos) code.replace(at, 7, port);
    ASSERT_EQ(Run(code), "") << code;
    EXPECT_TRUE(FramesUntil(std::string("return fails == ") + c.failsAfter)) << code << ": " << Run("return fails");
  }
  EXPECT_TRUE(Logged("连接失败 = "));
}

// A script error in a connect callback is the script's: logged with its traceback, and the
// connection it was told of stays up.
TEST_F(NetWorkSocketScriptTest, AFailingConnectCallbackIsLoggedAndTheConnectionStays) {
  // The chunk goes on after the broken callback: had the error passed through Connect, Run would
  // give "error: " instead of the SendMsg result. The text 'x' is no login envelope, so the server
  // leaves it unanswered.
  ASSERT_EQ(Run("fails = 0 RoomMessageMgr = { LogingFail = function() fails = fails + 1 end } "
                "RoomNetWorkSocket.Instance:Connect('127.0.0.1', PORT, function() error('callback broke') end) "
                "return RoomNetWorkSocket.Instance:SendMsg('x')"),
            "true");
  ASSERT_TRUE(server.WaitForPeer());
  Frames(5);
  EXPECT_EQ(Run("return fails"), "0");
  EXPECT_TRUE(Logged("callback broke"));
  EXPECT_TRUE(Logged("stack traceback"));
}

TEST_F(NetWorkSocketScriptTest, TheBattleConnectionRaises89OnlyWhileTheMatchIsPlaying) {
  // marks counts a marker message and lost counts event 89. The server sends the marker just
  // before it closes, so its arrival shows that the client has read up to the point of the drop.
  ASSERT_EQ(Run(R"(
    marks, lost = 0, 0
    SocketDisPatcher.Instance:AddEventListener(BattleMsgType.Enums.BS2C_LOST_CONTACT, function() marks = marks + 1 end)
    SocketDisPatcher.Instance:AddEventListener(89, function() lost = lost + 1 end)
  )"),
            "");
  // Playing first: a drop noticed late can then only be counted, never raised while not playing.
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "not playing");
    BattleNetWorkSocket::SetMatchPlaying(playing);
    ASSERT_EQ(Run("BattleNetWorkSocket.Instance:Connect('127.0.0.1', PORT, nil)"), "");
    const auto peer = server.WaitForPeer();
    ASSERT_TRUE(peer);
    const std::string before = Run("return marks");
    peer->SendFrame(Encoded<BattleMsg::BS2C>(BattleMsgType::BS2C_LOST_CONTACT));
    peer->Close();
    ASSERT_TRUE(FramesUntil("return marks == " + before + " + 1"));
    if (playing) {
      EXPECT_TRUE(FramesUntil("return lost == 1"));
    } else {
      // There is no event to wait for here, so 30 frames, at least 60 ms, give a wrong 89 time to
      // arrive. The final count of 1 then covers both rounds.
      Frames(30);
    }
  }
  EXPECT_EQ(Run("return lost"), "1");
}

TEST_F(NetWorkSocketScriptTest, BusHandlersAreScriptFunctionsComparedByIdentity) {
  SocketDisPatcher& bus = SocketDisPatcher::Instance();
  struct Case {
    const char* code;
    const char* expected;
  };
  // The cases share seen and f and must run in this order. f is added twice for 500 but runs once;
  // 501 is raised without data, so f sees nil; one removal is enough to silence 500. A failing
  // handler and a number given as data both come back to the calling script as errors.
  const Case cases[] = {
      {"seen = {} f = function(data) seen[#seen + 1] = tostring(data) end "
       "local bus = SocketDisPatcher.Instance bus:AddEventListener(500, f) bus:AddEventListener(500, f) "
       "bus:AddEventListener(501, f) bus:DisPath(500, 'ab') return table.concat(seen, ',')",
       "ab"},
      {"SocketDisPatcher.Instance:DisPath(501) return table.concat(seen, ',')", "ab,nil"},
      {"SocketDisPatcher.Instance:RemoveEventListener(500, f) SocketDisPatcher.Instance:DisPath(500, 'x') "
       "return table.concat(seen, ',')",
       "ab,nil"},
      {"SocketDisPatcher.Instance:AddEventListener(503, function() error('handler failed') end) "
       "SocketDisPatcher.Instance:DisPath(503)",
       "error: "},
      {"SocketDisPatcher.Instance:DisPath(500, 5)", "error: "},
  };
  // The result is compared over the length of the expected text, so "error: " stands for whatever
  // message follows. A doubled call of f would show in the second case, which would then start
  // with "ab,ab".
  for (const Case& c : cases) EXPECT_EQ(Run(c.code).substr(0, std::string(c.expected).size()), c.expected) << c.code;
  EXPECT_FALSE(bus.HasListeners(500));
  EXPECT_TRUE(bus.HasListeners(501));
  EXPECT_THROW(bus.DisPath(503, std::nullopt), std::runtime_error) << "a script error reaches a native caller";

  // The state goes away with the handlers still registered: the next dispatch drops them.
  AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua)->Close();
  // While the state was open this same dispatch threw; now the dead handler is logged and removed.
  EXPECT_NO_THROW(bus.DisPath(503, std::nullopt));
  bus.DisPath(501, std::nullopt);
  EXPECT_TRUE(Logged("LuaFunction has been disposed"));
  EXPECT_FALSE(bus.HasListeners(501));
  EXPECT_FALSE(bus.HasListeners(503));
}

TEST_F(NetWorkSocketScriptTest, GameDispatcherCarriesPayloadsBetweenScriptsAndNativeListeners) {
  GameDispatcher& bus = GameDispatcher::Instance();
  std::vector<std::any> native;
  // One record serves both events and both removals. Its lambda fills a local, so it has to leave
  // the bus before the test ends.
  const auto record = GameDispatcher::OnActionHander(&native, nullptr, [&](const std::any& p) { native.push_back(p); });
  bus.AddEventListener(DisPatcherCommonClass::m_JoinGameSuccess, record);
  bus.AddEventListener(DisPatcherCommonClass::m_SendDataInterceptionCheck, record);
  ASSERT_EQ(Run(R"(
    seen = {}
    GameDispatcher.Instance:AddEventListener(10104, function(p) seen[#seen + 1] = type(p) .. ' ' .. tostring(p) end)
    GameDispatcher.Instance:AddEventListener(10002, function(p) seen[#seen + 1] = p.label end)
    GameDispatcher.Instance:DisPath(10001)
    GameDispatcher.Instance:DisPath(10106, true)
    GameDispatcher.Instance:DisPath(10002, { label = 'a table' })
  )"),
            "");
  bus.DisPath(DisPatcherCommonClass::m_SendDataOpShootScale, std::any(0.5F));
  bus.DisPath(DisPatcherCommonClass::m_SendDataOpShootScale);
  // The script's own dispatch ran first, so "a table" leads. A native float arrives as a Lua
  // number, and a dispatch without payload as nil, whose type and text both read nil.
  EXPECT_EQ(Run("return table.concat(seen, ',')"), "a table,number 0.5,nil nil");
  ASSERT_EQ(native.size(), 2u);
  EXPECT_FALSE(native[0].has_value());
  EXPECT_EQ(std::any_cast<bool>(native[1]), true);
  // Ids on this bus are 16 bits wide; 70000 is over 65535 and is refused instead of wrapping round
  // to 4464.
  EXPECT_NE(Run("GameDispatcher.Instance:DisPath(70000)").find("bad argument #1"), std::string::npos);
  bus.RemoveEventListener(DisPatcherCommonClass::m_JoinGameSuccess, record);
  bus.RemoveEventListener(DisPatcherCommonClass::m_SendDataInterceptionCheck, record);
  ASSERT_EQ(Run("GameDispatcher.Instance:RemoveEventListener(10104, nil)"), "") << "nil is a handler like any other";
}

TEST_F(NetWorkSocketScriptTest, ScriptsSeeTheNetworkRecordsAsListed) {
  for (const auto& [name, value] : NotiConst::kAll)
    EXPECT_EQ(Run("return NotiConst." + std::string(name)), value) << name;
  engine::GameObject* target = engine::GameObject::Create("target");
  LuaManager::lua->Globals().Set("target", target);
  struct Case {
    const char* code;
    const char* expected;
  };
  // CallBack.New without arguments reads back as nil, 0 and nil. A function stored in OnConnectOk
  // keeps its identity, so == still holds when it is read back. The last case shows that the
  // component stays enabled after DisConnect, LoginFail and Dispose.
  const Case cases[] = {
      {"NotiConst.START_UP = 'x'", "error: "},
      {"return PackCodec.New() ~= nil", "true"},
      {"local c = CallBack.New(function(go) end, 1.5, target) "
       "return type(c.m_Action) .. ' ' .. c.m_timer .. ' ' .. c.m_obj.name",
       "function 1.5 target"},
      {"local c = CallBack.New() return tostring(c.m_Action) .. ' ' .. c.m_timer .. ' ' .. tostring(c.m_obj)",
       "nil 0 nil"},
      {"return DisPatcherCommonClass ~= nil and DisPatcherCommonClass.m_GameStart == nil", "true"},
      {"return MsgType.Enums.C2S_LOGIN .. ' ' .. BattleMsgType.Enums.BS2C_LOST_CONTACT", "9003 -99999"},
      {"return NetWorkSocketBase_RoomNetWorkSocket_Msg_MS2C.Instance == RoomNetWorkSocket.Instance", "true"},
      {"return NetWorkSocketBase_BattleNetWorkSocket_BattleMsg_BS2C ~= nil and "
       "DisPatcherBase_SocketDisPatcher_byte_int ~= nil and DisPatcherBase_GameDispatcher_object_ushort ~= nil",
       "true"},
      {"local room = RoomNetWorkSocket.Instance local f = function() end room.OnConnectOk = f "
       "return room.OnConnectOk == f",
       "true"},
      {"RoomNetWorkSocket.Instance:DisConnect() RoomNetWorkSocket.Instance:LoginFail() "
       "RoomNetWorkSocket.Instance:Dispose() return RoomNetWorkSocket.Instance.enabled",
       "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code).substr(0, std::string(c.expected).size()), c.expected) << c.code;
}

}  // namespace
}  // namespace Corvane

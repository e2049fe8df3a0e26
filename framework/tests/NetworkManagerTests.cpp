#include "framework/network/NetworkManager.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/network/SocketCommand.h"
#include "net/NotiConst.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

// The script socket end to end: the manager's events become "DispatchMessage" messages, which
// SocketCommand hands to the script function Network.OnSocket.
TEST(NetworkManager, HandsEachEventToTheScriptsThroughSocketCommand) {
  engine::Engine engine;
  engine::GameObject::Create(Facade::kManagerObjectName);
  AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  auto* manager = AppFacade::Instance().AddManager<NetworkManager>(ManagerName::Network);
  ASSERT_NE(manager, nullptr);
  const std::string dispatch(NotiConst::DISPATCH_MESSAGE);
  AppFacade::Instance().RegisterCommand(dispatch, CommandOf<SocketCommand>());
  // The first received body queues one more event from inside its dispatch.
  ASSERT_TRUE(LuaManager::lua->DoString(R"(
    Network = { seen = {} }
    function Network.OnSocket(id, payload)
      local hex = payload:gsub('.', function(c) return string.format('%02X', c:byte()) end)
      Network.seen[#Network.seen + 1] = id .. ':' .. hex
      if id == 7 then NetworkManager.AddEvent(500, ByteBuffer.New()) end
    end
  )").ok);
  const auto seen = [] { return LuaManager::lua->DoString("return table.concat(Network.seen, ' ')").values.at(0).ToText(); };

  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  AppConst::SocketAddress = "127.0.0.1";
  AppConst::SocketPort = acceptor.local_endpoint().port();
  ASSERT_TRUE(LuaManager::lua->DoString("LuaHelper.GetNetManager():SendConnect()").ok);
  tcp::socket peer(io);
  acceptor.accept(peer);
  asio::write(peer, asio::buffer(std::vector<std::uint8_t>{6, 0, 7, 0, 2, 0, 'h', 'i'}));

  const auto stepUntil = [&](const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (seen() != expected && std::chrono::steady_clock::now() < deadline) {
      engine.Step(0.02F);
      std::this_thread::sleep_for(1ms);
    }
    return seen();
  };
  // The connect event carries an empty buffer; a received body what follows its id.
  EXPECT_EQ(stepUntil("101: 7:02006869 500:"), "101: 7:02006869 500:");
  peer.close();
  EXPECT_EQ(stepUntil("101: 7:02006869 500: 103:6700"), "101: 7:02006869 500: 103:6700");

  // A message without an event body reaches no script.
  AppFacade::Instance().SendMessageCommand(dispatch, std::string("not an event"));
  AppFacade::Instance().SendMessageCommand(dispatch);
  EXPECT_EQ(seen(), "101: 7:02006869 500: 103:6700");
  AppFacade::Instance().RemoveCommand(dispatch);
}

}  // namespace
}  // namespace Corvane

#include "framework/network/NetworkManager.h"

#include <chrono>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

std::vector<int> dispatched;

// Records each event; the first received body queues one more event from inside the dispatch.
class RecordDispatch : public ICommand {
 public:
  void Execute(const IMessage& message) override {
    const auto& event = std::any_cast<const NetworkManager::Event&>(message.Body());
    dispatched.push_back(event.first);
    if (event.first == 7) {
      EXPECT_EQ(event.second->ReadString(), "hi");  // positioned after the id
      NetworkManager::AddEvent(500, ByteBuffer());
    }
  }
};

TEST(NetworkManager, DispatchesQueuedEventsAsFacadeMessagesOutsideTheLock) {
  dispatched.clear();
  engine::Engine engine;
  engine::GameObject::Create(Facade::kManagerObjectName);
  auto* manager = AppFacade::Instance().AddManager<NetworkManager>(ManagerName::Network);
  ASSERT_NE(manager, nullptr);
  AppFacade::Instance().RegisterCommand(NetworkManager::kDispatchMessage, CommandOf<RecordDispatch>());

  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  AppConst::SocketAddress = "127.0.0.1";
  AppConst::SocketPort = acceptor.local_endpoint().port();
  manager->SendConnect();
  tcp::socket peer(io);
  acceptor.accept(peer);
  asio::write(peer, asio::buffer(std::vector<std::uint8_t>{6, 0, 7, 0, 2, 0, 'h', 'i'}));

  const auto stepUntil = [&](std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (dispatched.size() < count && std::chrono::steady_clock::now() < deadline) {
      engine.Step(0.02F);
      std::this_thread::sleep_for(1ms);
    }
  };
  stepUntil(3);
  EXPECT_EQ(dispatched, (std::vector<int>{101, 7, 500}));
  peer.close();
  stepUntil(4);
  EXPECT_EQ(dispatched, (std::vector<int>{101, 7, 500, 103}));
}

}  // namespace
}  // namespace Corvane

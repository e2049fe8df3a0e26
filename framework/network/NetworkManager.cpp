#include "framework/network/NetworkManager.h"

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/util/Util.h"

namespace Corvane {

SocketClient& NetworkManager::socket() {
  static SocketClient client([](int id, ByteBuffer buffer) { AddEvent(id, std::move(buffer)); });
  return client;
}

void NetworkManager::AddEvent(int id, ByteBuffer buffer) {
  std::lock_guard lock(m_lockObject);
  mEvents.emplace_back(id, std::make_shared<ByteBuffer>(std::move(buffer)));
}

std::optional<NetworkManager::Event> NetworkManager::TakeEvent() {
  std::lock_guard lock(m_lockObject);
  if (mEvents.empty()) return std::nullopt;
  Event event = std::move(mEvents.front());
  mEvents.pop_front();
  return event;
}

void NetworkManager::Update() {
  while (std::optional<Event> event = TakeEvent()) AppFacade::Instance().SendMessageCommand(kDispatchMessage, *event);
}

void NetworkManager::OnDestroy() {
  socket().OnRemove();
  spdlog::error("~NetworkManager was destroy");
}

void NetworkManager::OnInit() { (void)CallMethod("Start"); }

void NetworkManager::Unload() { (void)CallMethod("Unload"); }

std::optional<std::vector<::lua::LuaValue>> NetworkManager::CallMethod(std::string_view func,
                                                                       std::span<const ::lua::LuaValue> args) {
  return Util::CallMethod("Network", func, args);
}

void NetworkManager::SendConnect() { socket().ConnectServer(AppConst::SocketAddress, AppConst::SocketPort); }

}  // namespace Corvane

/*
 * Carries socket events from the client to the facade, one frame at a time. The client and
 * AddEvent both fill the shared queue mEvents, and Update turns each waiting event into one facade
 * message. The script module Network is reached by function name through Util, and OnInit and
 * Unload ignore what those calls return.
 */
#include "framework/network/NetworkManager.h"

#include <memory>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/util/Util.h"
#include "net/NotiConst.h"

namespace Corvane {

namespace {
SocketClientOptions ConfiguredServer() {
  SocketClientOptions options;
  // A callable, so address and port are read from AppConst when the client asks for them, not when
  // it is built.
  options.server = [] { return SocketServer{AppConst::SocketAddress, AppConst::SocketPort}; };
  return options;
}
}  // namespace

SocketClient& NetworkManager::socket() {
  static SocketClient client(mEvents, ConfiguredServer());
  return client;
}

void NetworkManager::AddEvent(int id, ByteBuffer buffer) {
  mEvents.PushLocal(Event{id, std::make_shared<ByteBuffer>(std::move(buffer))});
}

void NetworkManager::Update() {
  // Only what was queued when the frame began: a server sending without pause cannot hold the
  // frame here.
  for (std::size_t waiting = mEvents.Size(); waiting > 0; --waiting) {
    // With three events waiting and a handler that adds two, three are sent in this frame and two
    // stay queued.
    std::optional<Event> event = mEvents.Pop();
    if (!event) return;
    AppFacade::Instance().SendMessageCommand(std::string(NotiConst::DISPATCH_MESSAGE), std::move(*event));
  }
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

}  // namespace Corvane

#pragma once
// The scripts' own socket manager (added by a script under "NetworkManager", never by start-up).
// Its one SocketClient queues every connection event and received body as an (id, ByteBuffer)
// pair in the bounded queue mEvents (the client stops reading while it is full); each frame update
// sends the pairs queued when it began, one by one, as the facade message "DispatchMessage"
// (SocketCommand hands them to the scripts when registered for it). A pair is taken under the
// queue's lock and dispatched outside it, so a handler may send, connect or queue events itself.
//
// Threads: AddEvent from any thread; everything else on the main thread.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/facade/Base.h"
#include "net/ByteBuffer.h"
#include "net/SocketClient.h"
#include "platform/lua/LuaValue.h"

namespace Corvane {

class NetworkManager : public Manager {
 public:
  using Event = SocketEvent;

  // The one client, made on first use; SendConnect goes to AppConst.SocketAddress : SocketPort.
  [[nodiscard]] static SocketClient& socket();
  // Queues a local event (past the queue's bounds: it must not be lost).
  static void AddEvent(int id, ByteBuffer buffer);

  void Awake() override { socket().OnRegister(); }
  void Update() override;
  void OnDestroy() override;

  // The script module "Network": Start, Unload, and any function by name.
  void OnInit();
  void Unload();
  std::optional<std::vector<::lua::LuaValue>> CallMethod(std::string_view func,
                                                         std::span<const ::lua::LuaValue> args = {});

  void SendConnect() { socket().SendConnect(); }
  bool SendMessage(ByteBuffer& buffer) { return socket().SendMessage(buffer); }

 private:
  static inline SocketEventQueue mEvents{ReceiveLimits{}};
};

}  // namespace Corvane

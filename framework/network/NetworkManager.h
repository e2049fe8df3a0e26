#pragma once
// The scripts' own socket manager (added by a script under "NetworkManager", never by start-up).
// Its one SocketClient queues every connection event and received body as an (id, ByteBuffer)
// pair; each frame update takes the pairs one by one and sends each as the facade message
// "DispatchMessage". A pair is taken under the queue's lock and dispatched outside it, so a
// handler may send, connect or queue events itself.
//
// Threads: AddEvent from any thread; everything else on the main thread.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/facade/Base.h"
#include "net/ByteBuffer.h"
#include "net/SocketClient.h"
#include "platform/lua/LuaValue.h"

namespace Corvane {

class NetworkManager : public Manager {
 public:
  using Event = std::pair<int, std::shared_ptr<ByteBuffer>>;
  static constexpr const char* kDispatchMessage = "DispatchMessage";

  // The one client, made on first use.
  [[nodiscard]] static SocketClient& socket();
  static void AddEvent(int id, ByteBuffer buffer);

  void Awake() override { socket().OnRegister(); }
  void Update() override;
  void OnDestroy() override;

  // The script module "Network": Start, Unload, and any function by name.
  void OnInit();
  void Unload();
  std::optional<std::vector<::lua::LuaValue>> CallMethod(std::string_view func,
                                                         std::span<const ::lua::LuaValue> args = {});

  // Connects to AppConst.SocketAddress : AppConst.SocketPort.
  void SendConnect();
  bool SendMessage(ByteBuffer& buffer) { return socket().SendMessage(buffer); }

 private:
  [[nodiscard]] static std::optional<Event> TakeEvent();

  static inline std::mutex m_lockObject;
  static inline std::deque<Event> mEvents;
};

}  // namespace Corvane

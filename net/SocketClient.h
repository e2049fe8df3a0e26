#pragma once
// The script socket path's TCP client. Frames in both directions are an unsigned 16-bit
// little-endian body length, then the body; a received body starts with its 16-bit message id.
//
// Threads: the public operations may be called from the main thread; resolve, connect, read and
// write completions run on the SocketPool's threads, each connection's on its own strand, and hand
// what they produce to the event sink: (101 Connect, empty writing buffer) after a connect, (id,
// reading buffer positioned after the id) for every received body in order, (102 Exception,
// buffer holding 102) after a failure, a connect time-out or a frame of length 0 or 1, and (103
// Disconnect, buffer holding 103) when the server closed the connection. The sink must be
// thread-safe (NetworkManager queues under its lock). Destroying the client while completions are
// pending is safe; they end quietly. The pool must outlive the client.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "net/ByteBuffer.h"

namespace Corvane {

class SocketPool;

struct Protocal {
  static constexpr int Connect = 101;
  static constexpr int Exception = 102;
  static constexpr int Disconnect = 103;
};

enum class DisType { Exception = 0, Disconnect = 1 };

class SocketClient {
 public:
  using EventSink = std::function<void(int id, ByteBuffer buffer)>;

  static constexpr std::size_t MAX_READ = 8192;
  static constexpr std::size_t kMaxBody = 65535;
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};

  explicit SocketClient(EventSink sink, SocketPool* pool = nullptr);  // none: SocketPool::Shared()
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Gives up a connect (resolve included) that has not completed within this time.
  std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;

  void OnRegister() {}
  void OnRemove() { Close(); }
  // Resolves host and connects, returning at once; the outcome reaches the sink. A connection
  // already open is closed first, quietly.
  void ConnectServer(std::string_view host, int port);
  // Frames and sends the buffer's bytes, then closes the buffer.
  bool SendMessage(ByteBuffer& buffer);
  bool SessionSend(std::span<const std::uint8_t> bytes) { return WriteMessage(bytes); }
  // Frames and queues one body; frames leave whole, in order. False (nothing sent, logged) when
  // not connected or when the body is longer than kMaxBody.
  bool WriteMessage(std::span<const std::uint8_t> message);
  // Closes the connection quietly (no event).
  void Close();
  [[nodiscard]] bool Connected() const noexcept;

  static inline std::atomic<bool> loggedIn{false};

 private:
  struct Session;
  SocketPool& pool_;
  EventSink sink_;
  std::shared_ptr<Session> session_;
};

}  // namespace Corvane

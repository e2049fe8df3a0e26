#pragma once
// The script socket path's TCP client. Frames in both directions are an unsigned 16-bit
// little-endian body length, then the body; a received body starts with its 16-bit message id.
//
// Threads: the public operations may be called from the main thread; resolve, connect, read and
// write completions run on the SocketPool's threads, each connection's on its own strand, and hand
// what they produce to the event queue: (101 Connect, empty writing buffer) after a connect, (id,
// reading buffer positioned after the id) for every received body in order, (102 Exception,
// buffer holding 102) after a failure, a connect or send time-out or a frame of length 0 or 1, and
// (103 Disconnect, buffer holding 103) when the server closed the connection. The queue is bounded
// (ReceiveQueue): when it is full the client stops reading from its socket until the owner has
// drained it to half its bounds; nothing is dropped. Destroying the client while completions are
// pending is safe; they end quietly. The pool must outlive the client.
//
// Sending: frames leave whole and in order, one write at a time. A write that fails is logged
// ("OnWrite--->>>") and its frame dropped; the frames behind it still go. A write not done within
// the send time-out may have left part of its frame, which would put every later frame out of
// step, so it ends the connection (102).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "net/ByteBuffer.h"
#include "net/ReceiveQueue.h"

namespace Corvane {

class SocketPool;

struct Protocal {
  static constexpr int Connect = 101;
  static constexpr int Exception = 102;
  static constexpr int Disconnect = 103;
};

enum class DisType { Exception = 0, Disconnect = 1 };

// One event of the script socket: its id and buffer.
using SocketEvent = std::pair<int, std::shared_ptr<ByteBuffer>>;
// Where the events wait for the owner's frame update (NetworkManager's queue).
using SocketEventQueue = ReceiveQueue<SocketEvent>;

// Where SendConnect() connects.
struct SocketServer {
  std::string host;
  int port = 0;
};

struct SocketClientOptions {
  SocketPool* pool = nullptr;  // none: SocketPool::Shared()
  // A connect (resolve included) not done within this time is given up.
  std::chrono::milliseconds connectTimeout{5000};
  // Set on the socket as its send and receive time-outs. The reads here are asynchronous and wait
  // for the server without limit (a quiet connection is normal); a write not done within the send
  // time-out ends the connection.
  std::chrono::milliseconds sendTimeout{1000};
  std::chrono::milliseconds receiveTimeout{1000};
  // Framed bytes waiting to be written at the most; WriteMessage fails above it.
  std::size_t maxSendBytes = std::size_t{1} * 1024 * 1024;
  // The configured server (the app's socket address and port), read at each SendConnect().
  std::function<SocketServer()> server;
};

class SocketClient {
 public:
  static constexpr std::size_t MAX_READ = 8192;
  static constexpr std::size_t kMaxBody = 65535;

  // Events go to `events`, which must outlive the client.
  explicit SocketClient(SocketEventQueue& events, SocketClientOptions options = {});
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  void OnRegister() {}
  void OnRemove() { Close(); }
  // ConnectServer to the configured server; logged and nothing else when none is configured.
  void SendConnect();
  // Resolves host and connects, returning at once; the outcome reaches the events. A connection
  // already open is closed first, quietly.
  void ConnectServer(std::string_view host, int port);
  // Frames and sends the buffer's bytes, then closes the buffer.
  bool SendMessage(ByteBuffer& buffer);
  bool SessionSend(std::span<const std::uint8_t> bytes) { return WriteMessage(bytes); }
  // Frames and queues one body. False (nothing sent, logged) when not connected, when the body is
  // longer than kMaxBody, or when the frames waiting would pass maxSendBytes.
  bool WriteMessage(std::span<const std::uint8_t> message);
  // Closes the connection quietly (no event).
  void Close();
  [[nodiscard]] bool Connected() const noexcept;
  // Logs, in hexadecimal, the bytes received and not yet taken as a whole frame.
  void PrintBytes() const;

  static inline std::atomic<bool> loggedIn{false};

 private:
  struct Session;
  SocketEventQueue& events_;
  SocketClientOptions options_;
  SocketPool& pool_;
  std::shared_ptr<Session> session_;
};

}  // namespace Corvane

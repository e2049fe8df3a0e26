#pragma once
// One TCP connection to the lobby or the battle server, carrying length-framed envelopes.
//
// Threads: every public operation, Poll() and every callback run on the main thread. Connect,
// receive and send completions run on the SocketPool's threads and only reassemble and decode
// frames and move them through the send queue and the receive queue (each behind its own lock);
// they never touch this object, so destroying it while completions are pending is safe (the pool
// must outlive it).
//
// Receiving: socket reads go straight into the frame reader; each complete frame body is decoded
// there, on the pool thread, so a frame update only dispatches. Decoded envelopes wait in arrival
// order in a receive queue bounded by SocketConnectionOptions::receive: when it is full the
// connection stops reading from its socket (TCP then slows the server down) until Poll() has
// drained it to half its bounds; nothing is dropped. Poll() dispatches at most kDispatchBudget
// envelopes per call on the socket bus, by command id. The end of a connection (server close, read
// or send failure, a header whose length is negative or over the cap, a body that does not decode)
// closes it and queues the local lost-connection envelope behind everything already queued, once
// per connection; the battle connection reports only while a match is being played.
//
// Sending: frames leave whole and in queue order, one write at a time. A write is done when the
// kernel has taken its bytes, not when the server has them, and nothing acknowledges a frame: the
// frames written before a connection drops are gone with it, whether they reached the server or
// not. What a failed write had not handed over whole stays queued, whole and in order, and leaves
// on the next connection, like every frame queued while not connected. SendMsg fails (logged, the
// caller told) when the frames waiting would pass SocketConnectionOptions::maxSendBytes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "net/Bytes.h"
#include "net/CodecResult.h"
#include "net/FrameReader.h"
#include "net/ReceiveQueue.h"

namespace Corvane {

class SocketDisPatcher;
class SocketPool;

struct SocketConnectionOptions {
  SocketPool* pool = nullptr;        // none: SocketPool::Shared()
  SocketDisPatcher* bus = nullptr;   // none: SocketDisPatcher::Instance()
  std::size_t maxFrameBody = FrameReader::kDefaultMaxBody;
  ReceiveLimits receive;             // bounds of the envelopes waiting for frame updates
  // Framed bytes waiting to be sent at the most; far above what the scripts send in a burst.
  std::size_t maxSendBytes = std::size_t{8} * 1024 * 1024;
};

class SocketConnection {
 public:
  // Envelopes dispatched per Poll() at the most.
  static constexpr int kDispatchBudget = 3;
  // Bytes asked for by each socket read (more when the rest of a larger frame is due).
  static constexpr std::size_t kReadSize = std::size_t{64} * 1024;

  // A received envelope: its command id and data (none when it carries none).
  struct Received {
    std::int32_t commandId = 0;
    std::optional<Bytes> data;
  };

  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  // Run after a successful connect.
  std::function<void()> OnConnectOk;
  // Run after "连接失败 = " is logged for a failed connect of any connection: set once by the layer
  // that reaches the scripts (RoomMessageMgr.LogingFail); while none is set, failures are only
  // logged. Main thread.
  static void SetConnectFailReport(std::function<void()> report) { connectFailReport_ = std::move(report); }

  // Blocking connect to a numeric IPv4 address. Does nothing (and keeps the previous callback) while
  // connected. A failure, including an exception thrown by the callback, is reported as a failed
  // connect.
  void Connect(std::string_view ip, int point, std::function<void()> connectCallBack);
  // Starts a connect to a numeric address or a host name (IPv4) and returns at once; the callback or
  // the failure report runs in a later Poll().
  void AsyncConnect(std::string_view ip, int point, std::function<void()> connectCallBack);
  // Frames an encoded client envelope and queues it; never waits for the network. False (nothing
  // queued, logged) for a body too long for the 32-bit length, or when the frames waiting to be
  // sent would pass maxSendBytes.
  bool SendMsg(std::span<const std::uint8_t> buffer);
  // Closes the connection; its lost-connection report follows like any other end.
  void DisConnect();
  // Forgets the connection without closing it; its next read completion reports it lost.
  void LoginFail();
  // The lost-connection test after receiving ended ("Len" after a read of no bytes, "Catch" after a
  // failure): on the current connection, or as lost when there is none.
  void ServerDisConnect(std::string_view protoStr);
  // Queues the local lost-connection envelope (id 88 lobby, 89 battle, no data).
  void CloseSocket();
  void Dispose() noexcept {}

  // A frame update's work: connect results first, then up to kDispatchBudget envelopes in arrival
  // order.
  void Poll();
  // Received envelopes waiting for a frame update, and the bytes of their frames.
  [[nodiscard]] std::size_t Queued() const noexcept;
  [[nodiscard]] std::size_t QueuedBytes() const noexcept;

 protected:
  struct Identity {
    std::int32_t lostCommandId;
    std::string_view logName;       // "RoomNetWork" / "BattleNetWork"
    std::string_view envelopeName;  // the server envelope's full name
    // The battle connection's "match being played" flag, which a lost connection is reported only
    // while it holds; none for the lobby connection. Lives as long as the process.
    const std::atomic<bool>* matchPlaying;
    // Decodes a server envelope (on a pool thread).
    std::function<CodecResult<Received>(std::span<const std::uint8_t>)> decode;
  };

  SocketConnection(Identity identity, const SocketConnectionOptions& options);
  ~SocketConnection();

  // Closes the connection for good, quietly (no lost-connection report): its owner is going away.
  void Close();

 private:
  struct State;
  struct Session;

  // A fresh connection in place of the current one; none while connected (then nothing changes).
  std::shared_ptr<Session> StartOver(std::function<void()> connectCallBack);
  void ReportConnectFail(std::string_view message);
  void RunConnected(const std::shared_ptr<Session>& session);
  void RunConnectEvents();
  void Drain();

  static inline std::function<void()> connectFailReport_;

  SocketPool& pool_;
  SocketDisPatcher& bus_;
  std::shared_ptr<State> state_;
  std::shared_ptr<Session> client_;  // the current connection; none before the first and after LoginFail
};

}  // namespace Corvane

#pragma once
// One TCP connection to the lobby or the battle server, carrying length-framed envelopes.
//
// Threads: every public operation, Update() and every callback run on the main thread. Connect,
// receive and send completions run on the SocketPool's threads and only reassemble frames and move
// them through the send queue and the receive queue (each behind its own lock); they never touch
// this object, so destroying it while completions are pending is safe (the pool must outlive it).
//
// Receiving: complete frame bodies are queued in arrival order; Update() decodes and dispatches at
// most kDispatchBudget of them per call on the socket bus, by command id. The end of a connection
// (server close, read or send failure, a header whose length is negative or over the cap, a body that
// does not decode) closes it and queues the local lost-connection envelope behind everything already
// queued, once per connection; the battle connection reports only while a match is being played.
// Sending: frames leave whole and in queue order, one write at a time; frames queued while not
// connected leave once a connection is made, and a frame whose write failed stays first in line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/Bytes.h"
#include "net/FrameReader.h"

namespace Corvane {

class SocketDisPatcher;
class SocketPool;

struct SocketConnectionOptions {
  SocketPool* pool = nullptr;        // none: SocketPool::Shared()
  SocketDisPatcher* bus = nullptr;   // none: SocketDisPatcher::Instance()
  std::size_t maxFrameBody = FrameReader::kDefaultMaxBody;
};

class SocketConnection {
 public:
  // Envelopes decoded and dispatched per Update() at the most.
  static constexpr int kDispatchBudget = 3;
  // Bytes asked for by each socket read.
  static constexpr std::size_t kReadSize = 4096;

  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  // Run after a successful connect.
  std::function<void()> OnConnectOk;
  // Run after "连接失败 = " is logged for a failed connect (the script layer's RoomMessageMgr.LogingFail).
  std::function<void()> OnConnectFail;

  // Blocking connect to a numeric IPv4 address. Does nothing (and keeps the previous callback) while
  // connected. A failure, including an exception thrown by the callback, is reported as a failed
  // connect.
  void Connect(std::string_view ip, int point, std::function<void()> connectCallBack);
  // Starts a connect to a numeric address or a host name (IPv4) and returns at once; the callback or
  // the failure report runs in a later Update().
  void AsyncConnect(std::string_view ip, int point, std::function<void()> connectCallBack);
  // Frames an encoded client envelope and queues it; never waits for the network. False (nothing
  // queued) only for a body too long for the 32-bit length.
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

  // The frame update: connect results first, then up to kDispatchBudget envelopes in arrival order.
  void Update();
  // Received envelopes waiting for a frame update.
  [[nodiscard]] std::size_t Queued() const;

 protected:
  struct Identity {
    std::int32_t lostCommandId;
    std::string_view logName;       // "RoomNetWork" / "BattleNetWork"
    std::string_view envelopeName;  // the server envelope's full name
    bool battle;
    Bytes lostEnvelope;             // the encoded local lost-connection envelope
    // Decodes a server envelope to its command id and data; none when the bytes are no envelope.
    std::function<std::optional<std::pair<std::int32_t, std::optional<Bytes>>>(std::span<const std::uint8_t>)> decode;
  };

  SocketConnection(Identity identity, const SocketConnectionOptions& options);
  ~SocketConnection();

  // Battle only: whether a match is being played (read by completions).
  void SetMatchPlaying(bool playing) noexcept;

 private:
  struct State;
  struct Session;

  // A fresh connection in place of the current one; none while connected (then nothing changes).
  std::shared_ptr<Session> StartOver(std::function<void()> connectCallBack);
  void ReportConnectFail(std::string_view message);
  void RunConnected(const std::shared_ptr<Session>& session);
  void RunConnectEvents();
  void Drain();

  SocketPool& pool_;
  SocketDisPatcher& bus_;
  std::shared_ptr<State> state_;
  std::shared_ptr<Session> client_;  // the current connection; none before the first and after LoginFail
};

}  // namespace Corvane

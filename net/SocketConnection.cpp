#include "net/SocketConnection.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include <asio/bind_executor.hpp>
#include <asio/buffer.hpp>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>
#include <spdlog/spdlog.h>

#include "net/SocketDisPatcher.h"
#include "net/SocketPool.h"

namespace Corvane {

namespace {
using asio::ip::tcp;
using Strand = asio::strand<asio::io_context::executor_type>;
constexpr std::string_view kLostMark = "===============================================>>>>";
// Bounds of one gathered write.
constexpr std::size_t kMaxFramesPerWrite = 64;
constexpr std::size_t kMaxBytesPerWrite = 256 * 1024;
}  // namespace

// Shared by the component and every completion; outlives the component while completions run.
struct SocketConnection::State {
  struct ConnectEvent {
    std::weak_ptr<Session> session;
    bool ok;
    std::string message;
  };

  State(Identity id, const SocketConnectionOptions& options)
      : identity(std::move(id)),
        maxFrameBody(options.maxFrameBody),
        maxSendBytes(options.maxSendBytes),
        receiveQueue(options.receive) {}

  // False for the battle connection while no match is being played.
  [[nodiscard]] bool ReportsLost() const noexcept {
    return identity.matchPlaying == nullptr || identity.matchPlaying->load();
  }
  void QueueLost();
  // Reports the session's connection as lost, once; the battle connection only during a match.
  void Lost(Session* session);
  void ServerDisConnect(Session* session, std::string_view protoStr);
  // With sendLock held: starts the next write when none is running and a connection can take it.
  void KickSend();
  void WriteFront(const std::shared_ptr<Session>& session);
  void OnWritten(const std::shared_ptr<Session>& session, const asio::error_code& error, std::size_t written);
  void PostConnectEvent(ConnectEvent event);

  const Identity identity;
  const std::size_t maxFrameBody;
  const std::size_t maxSendBytes;

  ReceiveQueue<Received> receiveQueue;

  std::mutex sendLock;
  std::deque<Bytes> sendQueue;  // frames stay queued until their write has completed
  std::size_t sendBytes = 0;    // of the frames in sendQueue
  std::weak_ptr<Session> sender;
  bool writing = false;
  std::vector<asio::const_buffer> inFlight;  // the front frames of the running write

  std::mutex eventLock;
  std::vector<ConnectEvent> connectEvents;
  std::atomic<bool> hasConnectEvents{false};  // lets an idle frame update skip the lock
};

// One socket and what belongs to it. Socket work runs on its strand only.
struct SocketConnection::Session : std::enable_shared_from_this<Session> {
  Session(std::shared_ptr<State> s, asio::io_context& context)
      : state(std::move(s)),
        strand(asio::make_strand(context)),
        socket(strand),
        resolver(strand),
        reader(state->maxFrameBody) {}

  void OnConnected(const asio::error_code& error);
  void StartReading();
  void OnRead(const asio::error_code& error, std::size_t count);
  // Moves the frames the reader holds into the receive queue, then reads on, unless the queue is
  // full: then the queue resumes it once drained. No read is outstanding while it runs.
  void Pump();
  // The stream can no longer be read; ends the connection.
  void Broken(const std::string& why);
  void CloseNow();
  void PostClose();

  std::shared_ptr<State> state;
  Strand strand;
  tcp::socket socket;
  tcp::resolver resolver;
  FrameReader reader;  // per socket: a partial frame of an old connection never prefixes a new one
  std::vector<ReceiveQueue<Received>::Entry> batch;  // kept between reads for its capacity
  std::atomic<bool> connected{false};
  std::atomic<bool> lostReported{false};
  std::atomic<bool> superseded{false};  // replaced or its component is gone: ends quietly
  std::atomic<bool> forgotten{false};   // LoginFail: its next read completion reports it lost
};

void SocketConnection::State::QueueLost() {
  spdlog::error("{}{}", kLostMark, identity.logName);
  receiveQueue.PushLocal(Received{identity.lostCommandId, std::nullopt});
}

void SocketConnection::State::Lost(Session* session) {
  if (!ReportsLost()) {
    return;
  }
  if (session != nullptr && session->lostReported.exchange(true)) {
    return;
  }
  QueueLost();
}

void SocketConnection::State::ServerDisConnect(Session* session, std::string_view /*protoStr*/) {
  if (!ReportsLost()) {
    return;
  }
  asio::error_code error;
  const std::size_t available =
      session != nullptr && session->socket.is_open() ? session->socket.available(error) : 0;
  if (session == nullptr || !session->socket.is_open() || error) {
    spdlog::error("{}{}  CloseSocket", kLostMark, identity.logName);
  } else {
    spdlog::error("{}{} Client.Available：{}", kLostMark, identity.logName, available);
  }
  // Receiving has ended on this socket, so it is closed and reported whatever is still buffered.
  Lost(session);
}

void SocketConnection::State::KickSend() {
  if (writing || sendQueue.empty()) {
    return;
  }
  auto session = sender.lock();
  if (!session || !session->connected.load()) {
    return;
  }
  writing = true;
  asio::post(session->strand, [session] { session->state->WriteFront(session); });
}

void SocketConnection::State::WriteFront(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(sendLock);
  // The frames waiting at the front leave in one gathered write, whole and in order. Only OnWritten
  // pops and only one write runs, so they stay put until then; a deque keeps them in place while more
  // frames are appended.
  inFlight.clear();
  std::size_t bytes = 0;
  for (const Bytes& frame : sendQueue) {
    if (inFlight.size() == kMaxFramesPerWrite || (!inFlight.empty() && bytes + frame.size() > kMaxBytesPerWrite)) {
      break;
    }
    inFlight.push_back(asio::buffer(frame));
    bytes += frame.size();
  }
  asio::async_write(session->socket, inFlight,
                    asio::bind_executor(session->strand, [session](const asio::error_code& error, std::size_t written) {
                      session->state->OnWritten(session, error, written);
                    }));
}

void SocketConnection::State::OnWritten(const std::shared_ptr<Session>& session, const asio::error_code& error,
                                        std::size_t written) {
  if (error) {
    session->connected = false;  // before KickSend, so the next write waits for a new connection
  }
  {
    std::lock_guard lock(sendLock);
    writing = false;
    // The frames the kernel took whole are done; after a failure, the one cut off and those behind
    // it stay queued, so they leave whole on the next connection.
    std::size_t frames = 0;
    std::size_t bytes = 0;
    while (frames < inFlight.size() && bytes + inFlight[frames].size() <= written) {
      bytes += inFlight[frames++].size();
    }
    sendQueue.erase(sendQueue.begin(), sendQueue.begin() + static_cast<std::ptrdiff_t>(frames));
    sendBytes -= bytes;
    KickSend();
  }
  if (error) {
    if (error != asio::error::operation_aborted) {
      spdlog::error("{} send failed: {}", identity.logName, error.message());
    }
    Lost(session.get());
    session->CloseNow();
  }
}

void SocketConnection::State::PostConnectEvent(ConnectEvent event) {
  std::lock_guard lock(eventLock);
  connectEvents.push_back(std::move(event));
  hasConnectEvents = true;
}

void SocketConnection::Session::StartReading() {
  const auto space = reader.ReadSpace(kReadSize);
  socket.async_read_some(asio::buffer(space.data(), space.size()),
                         asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error,
                                                                                 std::size_t count) {
                           self->OnRead(error, count);
                         }));
}

void SocketConnection::Session::OnRead(const asio::error_code& error, std::size_t count) {
  if (superseded.load()) {
    CloseNow();
    return;
  }
  if (forgotten.load() || error || count == 0) {
    connected = false;
    state->ServerDisConnect(this, forgotten.load() || (error && error != asio::error::eof) ? "Catch" : "Len");
    CloseNow();
    return;
  }
  reader.Commit(count);
  Pump();
}

void SocketConnection::Session::Pump() {
  if (superseded.load()) {
    CloseNow();
    return;
  }
  using Queue = ReceiveQueue<Received>;
  std::string bad;  // why the stream cannot be read on
  const auto take = [this, &bad](std::vector<Queue::Entry>& into) {
    const auto body = reader.Next();
    if (!body) {
      if (reader.status() == FrameReader::Status::Ok) {
        return Queue::Taken::None;
      }
      bad = fmt::format("frame length {} is {}", reader.BadLength(),
                        reader.status() == FrameReader::Status::NegativeLength ? "negative" : "over the limit");
      return Queue::Taken::Stop;
    }
    auto envelope = state->identity.decode(*body);
    if (!envelope) {
      bad = fmt::format("a frame of {} bytes is no {} ({})", body->size(), state->identity.envelopeName,
                        envelope.error());
      return Queue::Taken::Stop;
    }
    into.push_back({std::move(*envelope), body->size()});
    return Queue::Taken::Item;
  };
  const auto resume = [self = shared_from_this()] { asio::post(self->strand, [self] { self->Pump(); }); };
  switch (state->receiveQueue.Fill(batch, take, resume)) {
    case Queue::Next::Read:
      StartReading();
      return;
    case Queue::Next::Paused:
      return;  // no read until the queue has drained
    case Queue::Next::Stopped:
      Broken(bad);  // after what came before it
      return;
  }
}

void SocketConnection::Session::Broken(const std::string& why) {
  spdlog::error("{}: {}; closing the connection", state->identity.logName, why);
  connected = false;
  state->Lost(this);
  CloseNow();
}

void SocketConnection::Session::OnConnected(const asio::error_code& error) {
  if (superseded.load()) {
    CloseNow();
  } else if (error) {
    state->PostConnectEvent({weak_from_this(), false, error.message()});
  } else {
    spdlog::error("============================连接成功");
    connected = true;
    // Queued before the first read, so the callback runs before any envelope of this connection
    // is dispatched.
    state->PostConnectEvent({weak_from_this(), true, {}});
    StartReading();
  }
}

void SocketConnection::Session::CloseNow() {
  asio::error_code ignored;
  resolver.cancel();
  if (socket.is_open()) {
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
}

void SocketConnection::Session::PostClose() {
  connected = false;
  asio::post(strand, [self = shared_from_this()] { self->CloseNow(); });
}

SocketConnection::SocketConnection(Identity identity, const SocketConnectionOptions& options)
    : pool_(options.pool != nullptr ? *options.pool : SocketPool::Shared()),
      bus_(options.bus != nullptr ? *options.bus : SocketDisPatcher::Instance()),
      state_(std::make_shared<State>(std::move(identity), options)) {}

SocketConnection::~SocketConnection() { Close(); }

void SocketConnection::Close() {
  if (client_) {
    client_->superseded = true;
    client_->PostClose();
    client_.reset();
  }
  // A session waiting for room would otherwise keep the state, and so itself, alive for good.
  state_->receiveQueue.DropPaused();
}

std::shared_ptr<SocketConnection::Session> SocketConnection::StartOver(std::function<void()> connectCallBack) {
  if (client_ && client_->connected.load()) {
    return nullptr;
  }
  OnConnectOk = std::move(connectCallBack);
  if (client_) {
    // Not connected, but an asynchronous connect may be under way.
    client_->superseded = true;
    client_->PostClose();
  }
  client_ = std::make_shared<Session>(state_, pool_.Context());
  return client_;
}

void SocketConnection::ReportConnectFail(std::string_view message) {
  spdlog::error("连接失败 = {}", message);
  if (connectFailReport_) {
    connectFailReport_();
  }
}

void SocketConnection::RunConnected(const std::shared_ptr<Session>& session) {
  {
    std::lock_guard lock(state_->sendLock);
    state_->sender = session;
    state_->KickSend();
  }
  if (!OnConnectOk) {
    return;
  }
  try {
    OnConnectOk();
  } catch (const std::exception& e) {
    ReportConnectFail(e.what());
  }
}

void SocketConnection::Connect(std::string_view ip, int point, std::function<void()> connectCallBack) {
  const auto session = StartOver(std::move(connectCallBack));
  if (!session) {
    return;
  }
  asio::error_code error;
  const auto address = asio::ip::make_address_v4(std::string(ip), error);
  if (!error && (point < 0 || point > 65535)) {
    error = asio::error::invalid_argument;
  }
  if (!error) {
    // The socket is not shared with the pool yet, so the blocking calls may run here.
    session->socket.connect(tcp::endpoint(address, static_cast<std::uint16_t>(point)), error);
  }
  if (error) {
    ReportConnectFail(error.message());
    return;
  }
  session->socket.set_option(tcp::no_delay(true), error);
  session->connected = true;
  asio::post(session->strand, [session] { session->StartReading(); });
  RunConnected(session);
}

void SocketConnection::AsyncConnect(std::string_view ip, int point, std::function<void()> connectCallBack) {
  const auto session = StartOver(std::move(connectCallBack));
  if (!session) {
    return;
  }
  asio::post(session->strand, [session, host = std::string(ip), point] {
    // A numeric address needs no resolver (whose host-name lookups run on a thread of its own).
    asio::error_code numeric;
    const auto address = asio::ip::make_address_v4(host, numeric);
    if (!numeric && point >= 0 && point <= 65535) {
      session->socket.async_connect(
          tcp::endpoint(address, static_cast<std::uint16_t>(point)),
          asio::bind_executor(session->strand, [session](const asio::error_code& error) { session->OnConnected(error); }));
      return;
    }
    session->resolver.async_resolve(
        tcp::v4(), host, std::to_string(point),
        asio::bind_executor(session->strand, [session](const asio::error_code& error,
                                                       const tcp::resolver::results_type& endpoints) {
          if (error) {
            session->OnConnected(error);
            return;
          }
          asio::async_connect(
              session->socket, endpoints,
              asio::bind_executor(session->strand, [session](const asio::error_code& failure, const tcp::endpoint&) {
                session->OnConnected(failure);
              }));
        }));
  });
}

bool SocketConnection::SendMsg(std::span<const std::uint8_t> buffer) {
  auto frame = MakeData(buffer);
  if (!frame) {
    spdlog::error("{}: a message of {} bytes cannot be framed", state_->identity.logName, buffer.size());
    return false;
  }
  std::lock_guard lock(state_->sendLock);
  if (state_->sendBytes + frame->size() > state_->maxSendBytes) {
    spdlog::error("{}: {} bytes already wait to be sent; a message of {} bytes is refused", state_->identity.logName,
                  state_->sendBytes, buffer.size());
    return false;
  }
  state_->sendBytes += frame->size();
  state_->sendQueue.push_back(std::move(*frame));
  state_->KickSend();
  return true;
}

void SocketConnection::DisConnect() {
  if (!client_ || !client_->connected.load()) {
    return;
  }
  spdlog::error("==================================>>>>>>>>>>>>   typeof(P) == typeof(MC2S): {}   B:  {}",
                state_->identity.envelopeName, state_->identity.matchPlaying != nullptr ? "True" : "False");
  client_->PostClose();
}

void SocketConnection::LoginFail() {
  if (!client_) {
    return;
  }
  client_->forgotten = true;
  {
    std::lock_guard lock(state_->sendLock);
    if (state_->sender.lock() == client_) {
      state_->sender.reset();
    }
  }
  client_.reset();
}

void SocketConnection::ServerDisConnect(std::string_view protoStr) {
  if (!client_) {
    state_->ServerDisConnect(nullptr, protoStr);
    return;
  }
  asio::post(client_->strand, [session = client_, reason = std::string(protoStr)] {
    session->state->ServerDisConnect(session.get(), reason);
  });
}

void SocketConnection::CloseSocket() { state_->QueueLost(); }

void SocketConnection::RunConnectEvents() {
  if (!state_->hasConnectEvents.load()) {
    return;
  }
  std::vector<State::ConnectEvent> events;
  {
    std::lock_guard lock(state_->eventLock);
    events.swap(state_->connectEvents);
    state_->hasConnectEvents = false;
  }
  for (const auto& event : events) {
    const auto session = event.session.lock();
    if (!session || session != client_) {
      continue;  // a connect that was replaced meanwhile
    }
    if (event.ok) {
      RunConnected(session);
    } else {
      ReportConnectFail(event.message);
    }
  }
}

void SocketConnection::Drain() {
  for (int taken = 0; taken < kDispatchBudget; ++taken) {
    // Dispatched outside the queue's lock: a handler may send, disconnect or connect again.
    const auto envelope = state_->receiveQueue.Pop();
    if (!envelope) {
      return;
    }
    try {
      bus_.DisPath(envelope->commandId, envelope->data);
    } catch (const std::exception& e) {
      // The rest waits for the next frame update.
      spdlog::error("{}: handler of command {} failed: {}", state_->identity.logName, envelope->commandId, e.what());
      return;
    }
  }
}

std::size_t SocketConnection::Queued() const noexcept { return state_->receiveQueue.Size(); }

std::size_t SocketConnection::QueuedBytes() const noexcept { return state_->receiveQueue.Bytes(); }

void SocketConnection::Poll() {
  RunConnectEvents();
  Drain();
}

}  // namespace Corvane

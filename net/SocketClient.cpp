/*
 * Runs one TCP connection at a time, each in its own Session, which pending completions keep alive
 * by shared_ptr after the client has let go of it. Callers post their work to the session's
 * strand, where resolving, connecting, reading and writing take place. Start leads through
 * OnConnected into a loop of ReadNext, OnRead and Pump, which turns buffered frames into queued
 * events; Send, WriteFront and OnWritten empty the outgoing frames one by one. Failures meet in
 * End, which shuts the socket and queues a last event, while Close silences the session first so
 * that it ends without one.
 */
#include "net/SocketClient.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/time.h>

#include <asio/bind_executor.hpp>
#include <asio/buffer.hpp>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "net/FrameReader.h"
#include "net/SocketPool.h"

namespace Corvane {

namespace {
using asio::ip::tcp;
using Strand = asio::strand<asio::io_context::executor_type>;
constexpr std::size_t kHeader = kScriptSocketFrames.HeaderSize();
// WriteMessage checks a body against kMaxBody and then dereferences MakeFrame's result unchecked,
// so the two limits must stay equal.
static_assert(SocketClient::kMaxBody == kScriptSocketFrames.maxBody);

// A socket time-out (SO_SNDTIMEO / SO_RCVTIMEO), which asio has no option type for.
template <int Name>
class TimeoutOption {
 public:
  // Splits the time into whole seconds and the remaining microseconds: 1500 ms becomes 1 s and
  // 500000 us.
  explicit TimeoutOption(std::chrono::milliseconds timeout)
      : value_{static_cast<time_t>(timeout.count() / 1000), static_cast<suseconds_t>(timeout.count() % 1000 * 1000)} {}
  // The four members below are what asio's set_option asks of an option type; data() points into
  // this object.
  template <class Protocol>
  [[nodiscard]] int level(const Protocol&) const noexcept { return SOL_SOCKET; }
  template <class Protocol>
  [[nodiscard]] int name(const Protocol&) const noexcept { return Name; }
  template <class Protocol>
  [[nodiscard]] const void* data(const Protocol&) const noexcept { return &value_; }
  template <class Protocol>
  [[nodiscard]] std::size_t size(const Protocol&) const noexcept { return sizeof(value_); }

 private:
  timeval value_;
};
}  // namespace

// One connection. Everything but the atomics and what queueLock guards is touched on its strand only.
struct SocketClient::Session : std::enable_shared_from_this<Session> {
  // The strand is declared before the socket, resolver and timers because each is built from it;
  // their handlers therefore run on it even without bind_executor, as the connect timer's does.
  Session(asio::io_context& context, SocketEventQueue& q, const SocketClientOptions& options)
      : queue(q),
        sendTimeout(options.sendTimeout),
        receiveTimeout(options.receiveTimeout),
        strand(asio::make_strand(context)),
        socket(strand),
        resolver(strand),
        connectTimer(strand),
        writeTimer(strand) {}

  void Start(std::string host, int port, std::chrono::milliseconds timeout);
  void OnConnected(const asio::error_code& error);
  void ReadNext();
  void OnRead(const asio::error_code& error, std::size_t count);
  // Takes the whole frames received into events, then reads on, unless the queue is full: then
  // the queue resumes it once drained. No read is outstanding while it runs.
  void Pump();
  void Send(Bytes frame);
  void WriteFront();
  void OnWritten(const asio::error_code& error);
  // Ends the connection with its event, once; a quiet end (Close, a newer connect) raises none.
  void End(DisType dis, const std::string& message);
  void Shut();
  // A connection event (connect, end): past the queue's bounds, as it must not be lost.
  void Emit(int id, ByteBuffer buffer);

  SocketEventQueue& queue;
  const std::chrono::milliseconds sendTimeout;
  const std::chrono::milliseconds receiveTimeout;
  Strand strand;
  tcp::socket socket;
  tcp::resolver resolver;
  asio::steady_timer connectTimer;
  asio::steady_timer writeTimer;
  std::uint64_t writes = 0;  // the write a send time-out belongs to
  FrameReader memStream{kScriptSocketFrames};  // reads land here; bytes of an incomplete frame wait here
  // Empty between calls of Pump, as Fill returns only with its entries pushed or none taken.
  std::vector<SocketEventQueue::Entry> batch;
  std::deque<Bytes> outgoing;
  // Raised by WriteMessage on the caller's thread and lowered on the strand, hence atomic.
  std::atomic<std::size_t> outgoingBytes{0};
  std::atomic<bool> connected{false};
  // Goes to true once and never back; a new connection gets a new Session.
  std::atomic<bool> ended{false};
  // Held while events are handed over; Close() silences the session under it, so no event
  // reaches the owner once Close() has returned.
  std::mutex queueLock;
  bool silenced = false;
};

void SocketClient::Session::Start(std::string host, int port, std::chrono::milliseconds timeout) {
  // One timer covers resolving and connecting together, so a slow lookup leaves less time for the
  // connect.
  connectTimer.expires_after(timeout);
  connectTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
    // Cancelling a timer cannot recall a handler that is already queued, so a late one must also
    // look at the flags.
    if (error || self->connected.load() || self->ended.load()) return;
    self->End(DisType::Exception, "connect timed out");
  });
  resolver.async_resolve(
      host, std::to_string(port),
      asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error,
                                                             const tcp::resolver::results_type& results) {
        if (self->ended.load()) return;
        if (error || results.empty()) {
          spdlog::error("host invalid");
          self->End(DisType::Exception, error ? error.message() : "host invalid");
          return;
        }
        // Tries the resolved endpoints in turn until one accepts; OnConnected sees only the final
        // outcome.
        asio::async_connect(self->socket, results,
                            asio::bind_executor(self->strand, [self](const asio::error_code& failure, const tcp::endpoint&) {
                              self->OnConnected(failure);
                            }));
      }));
}

void SocketClient::Session::OnConnected(const asio::error_code& error) {
  if (ended.load()) return;
  if (error) {
    End(DisType::Exception, error.message());
    return;
  }
  connectTimer.cancel();
  asio::error_code ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  socket.set_option(TimeoutOption<SO_SNDTIMEO>(sendTimeout), ignored);
  socket.set_option(TimeoutOption<SO_RCVTIMEO>(receiveTimeout), ignored);
  // Set before the Connect event is queued, so an owner that sends as soon as it sees the event is
  // not refused.
  connected = true;
  // The read's completion needs this strand, so it cannot run before this handler returns: the
  // Connect event still comes ahead of the first message.
  ReadNext();
  Emit(Protocal::Connect, ByteBuffer());
  WriteFront();
}

void SocketClient::Session::ReadNext() {
  // The read writes directly into memStream's storage, so no other call may change memStream until
  // it completes; Pump starts the next read only after taking out what it can.
  const auto space = memStream.ReadSpace(MAX_READ);
  socket.async_read_some(asio::buffer(space.data(), space.size()),
                         asio::bind_executor(strand, [self = shared_from_this()](
                                                         const asio::error_code& error, std::size_t count) {
                           self->OnRead(error, count);
                         }));
}

void SocketClient::Session::OnRead(const asio::error_code& error, std::size_t count) {
  if (ended.load()) return;
  // An orderly close by the peer is reported as Disconnect (103), any other read error as
  // Exception (102).
  if (error == asio::error::eof || (!error && count < 1)) {
    End(DisType::Disconnect, "bytesRead < 1");
    return;
  }
  if (error) {
    End(DisType::Exception, error.message());
    return;
  }
  memStream.Commit(count);
  Pump();
}

void SocketClient::Session::Pump() {
  // Also reached from the queue's resume callback, which may fire after the connection has ended.
  if (ended.load()) return;
  const auto take = [this](std::vector<SocketEventQueue::Entry>& into) {
    const auto body = memStream.Next();
    // Nothing until the next frame is whole; a stop at a body shorter than its 16-bit id, as the
    // stream is then out of step.
    if (!body) {
      return memStream.status() == FrameReader::Status::Ok ? SocketEventQueue::Taken::None
                                                           : SocketEventQueue::Taken::Stop;
    }
    ByteBuffer buffer(*body);
    const std::int16_t id = buffer.ReadShort().value_or(0);
    // The whole body, its id included, counts towards the queue's byte bound: an id with 10 bytes
    // of payload counts as 12.
    into.push_back({SocketEvent{id, std::make_shared<ByteBuffer>(std::move(buffer))}, body->size()});
    return SocketEventQueue::Taken::Item;
  };
  auto next = SocketEventQueue::Next::Read;
  {
    // Under the lock Close() silences with, so nothing reaches the owner after Close().
    std::lock_guard lock(queueLock);
    if (silenced) return;
    // The resume callback runs on the consumer's thread, so it only posts Pump back to the strand.
    // It also keeps a paused session alive until the queue calls or drops it.
    next = queue.Fill(batch, take, [self = shared_from_this()] { asio::post(self->strand, [self] { self->Pump(); }); });
  }
  // Handled after queueLock is released, since End reaches Emit, which locks the same
  // non-recursive mutex. On Paused no read is started, which is what lets TCP slow the server
  // down.
  if (next == SocketEventQueue::Next::Stopped) {
    End(DisType::Exception, "frame length " + std::to_string(memStream.BadLength()));
  } else if (next == SocketEventQueue::Next::Read) {
    ReadNext();
  }
}

void SocketClient::Session::Send(Bytes frame) {
  outgoing.push_back(std::move(frame));
  // A size of 1 means no write was under way; otherwise OnWritten goes on to this frame when its
  // turn comes.
  if (outgoing.size() == 1 && connected.load()) WriteFront();
}

void SocketClient::Session::WriteFront() {
  if (outgoing.empty() || ended.load()) return;
  // Numbers this write so that its time-out can be told from a later one's. The first write is 1,
  // OnWritten moves the count to 2 and the next write takes 3, so a late handler holding 1 does
  // nothing.
  const std::uint64_t write = ++writes;
  writeTimer.expires_after(sendTimeout);
  writeTimer.async_wait(asio::bind_executor(strand, [self = shared_from_this(), write](const asio::error_code& error) {
    if (error || write != self->writes || self->ended.load()) return;
    spdlog::error("OnWrite--->>>send timed out");
    self->End(DisType::Exception, "send timed out");
  }));
  // The buffer refers to the front frame in place. It stays there until OnWritten pops it, and
  // appending to a deque does not move its elements.
  asio::async_write(socket, asio::buffer(outgoing.front()),
                    asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->OnWritten(error);
                    }));
}

void SocketClient::Session::OnWritten(const asio::error_code& error) {
  // Once ended, Shut may have emptied outgoing, so front() below must not be reached.
  if (ended.load()) return;
  ++writes;  // its time-out, if already due, no longer counts
  writeTimer.cancel();
  if (error) spdlog::error("OnWrite--->>>{}", error.message());
  outgoingBytes -= outgoing.front().size();
  outgoing.pop_front();
  WriteFront();
}

void SocketClient::Session::Emit(int id, ByteBuffer buffer) {
  std::lock_guard lock(queueLock);
  if (silenced) return;
  // Queued with a size of 0, so it uses up an item but none of the byte bound.
  queue.PushLocal(SocketEvent{id, std::make_shared<ByteBuffer>(std::move(buffer))});
}

void SocketClient::Session::End(DisType dis, const std::string& message) {
  // The first caller wins: a failing read and a send time-out on the same connection yield one
  // event.
  if (ended.exchange(true)) return;
  // Shut comes before the event, so Connected() is already false when the owner handles it.
  Shut();
  const int id = dis == DisType::Exception ? Protocal::Exception : Protocal::Disconnect;
  ByteBuffer buffer;
  (void)buffer.WriteShort(static_cast<std::int16_t>(id));
  Emit(id, std::move(buffer));
  spdlog::error("Connection was closed by the server:>{} Distype:>{}", message, static_cast<int>(dis));
}

// May run twice, from End and then from Close's posted call; the second run finds nothing left to
// stop and its socket errors are ignored.
void SocketClient::Session::Shut() {
  connected = false;
  asio::error_code ignored;
  connectTimer.cancel();
  writeTimer.cancel();
  resolver.cancel();
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  outgoing.clear();
  outgoingBytes = 0;
}

// pool_ is chosen from options_, which must therefore stay declared before it.
SocketClient::SocketClient(SocketEventQueue& events, SocketClientOptions options)
    : events_(events),
      options_(std::move(options)),
      pool_(options_.pool != nullptr ? *options_.pool : SocketPool::Shared()) {
  // The logger registry is made on first use; make it here, before completions log on pool threads.
  (void)spdlog::default_logger_raw();
}

SocketClient::~SocketClient() { Close(); }

void SocketClient::SendConnect() {
  if (!options_.server) {
    spdlog::error("SendConnect: no socket server is configured");
    return;
  }
  const SocketServer server = options_.server();
  ConnectServer(server.host, server.port);
}

void SocketClient::ConnectServer(std::string_view host, int port) {
  // Events the old connection has already queued stay in the queue; only later ones are held back.
  Close();
  session_ = std::make_shared<Session>(pool_.Context(), events_, options_);
  asio::post(session_->strand, [session = session_, host = std::string(host), port, timeout = options_.connectTimeout] {
    session->Start(host, port, timeout);
  });
}

// True means the frame was queued, not that it was written. The buffer is closed even when the
// message is refused.
bool SocketClient::SendMessage(ByteBuffer& buffer) {
  const bool sent = WriteMessage(buffer.ToBytes());
  buffer.Close();
  return sent;
}

bool SocketClient::WriteMessage(std::span<const std::uint8_t> message) {
  if (message.size() > kMaxBody) {
    spdlog::error("message of {} bytes is longer than a frame can carry ({}); not sent", message.size(), kMaxBody);
    return false;
  }
  if (!Connected()) {
    spdlog::error("client.connected----->>false");
    return false;
  }
  const std::size_t frameSize = kHeader + message.size();
  // The limit itself is allowed: with 1048576 as the maximum and 1048000 waiting, a frame of 576
  // bytes passes and one of 577 is refused. The strand can only lower the count meanwhile, so a
  // stale value errs towards refusing.
  if (session_->outgoingBytes.load() + frameSize > options_.maxSendBytes) {
    spdlog::error("{} bytes already wait to be written; a message of {} bytes is refused",
                  session_->outgoingBytes.load(), message.size());
    return false;
  }
  // Counted before posting, so a burst of calls sees its own earlier frames and OnWritten never
  // subtracts a size that was not yet added.
  session_->outgoingBytes += frameSize;
  Bytes frame = *MakeFrame(message, kScriptSocketFrames.prefix);  // its length was checked above
  asio::post(session_->strand, [session = session_, frame = std::move(frame)]() mutable { session->Send(std::move(frame)); });
  return true;
}

void SocketClient::Close() {
  if (session_) {
    auto session = std::move(session_);
    {
      // Waits for a handover in progress to finish; afterwards Pump and Emit find silenced set and
      // leave the queue alone.
      std::lock_guard lock(session->queueLock);
      session->silenced = true;
    }
    session->ended = true;
    // The socket and timers belong to the strand, so they are closed there, possibly after Close
    // has returned.
    asio::post(session->strand, [session] { session->Shut(); });
  }
  // A static flag shared by every SocketClient, cleared even when there was no session.
  loggedIn = false;
}

bool SocketClient::Connected() const noexcept { return session_ && session_->connected.load() && !session_->ended.load(); }

void SocketClient::PrintBytes() const {
  if (!session_) return;
  // memStream may only be read on the strand, so the bytes logged are those held when the posted
  // call runs.
  asio::post(session_->strand,
             [session = session_] { spdlog::info("{:02X}", fmt::join(session->memStream.Held(), " ")); });
}

}  // namespace Corvane

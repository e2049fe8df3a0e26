#include "net/SocketClient.h"

#include <deque>
#include <mutex>
#include <utility>

#include <asio/bind_executor.hpp>
#include <asio/buffer.hpp>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>
#include <spdlog/spdlog.h>

#include "net/SocketPool.h"

namespace Corvane {

namespace {
using asio::ip::tcp;
using Strand = asio::strand<asio::io_context::executor_type>;
}  // namespace

// One connection. Everything but the atomics is touched on its strand only.
struct SocketClient::Session : std::enable_shared_from_this<Session> {
  Session(asio::io_context& context, EventSink s)
      : sink(std::move(s)), strand(asio::make_strand(context)), socket(strand), resolver(strand), timer(strand) {}

  void Start(std::string host, int port, std::chrono::milliseconds timeout);
  void OnConnected(const asio::error_code& error);
  void ReadNext();
  void OnRead(const asio::error_code& error, std::size_t count);
  void Send(Bytes frame);
  void WriteFront();
  // Ends the connection with its event, once; a quiet end (Close, a newer connect) raises none.
  void End(DisType dis, const std::string& message);
  void Shut();

  EventSink sink;
  Strand strand;
  tcp::socket socket;
  tcp::resolver resolver;
  asio::steady_timer timer;
  std::array<std::uint8_t, MAX_READ> byteBuffer{};
  Bytes memStream;  // bytes of an incomplete frame
  std::deque<Bytes> outgoing;
  std::atomic<bool> connected{false};
  std::atomic<bool> ended{false};
  // Held while the sink runs; Close() silences the session under it, so no event reaches the
  // owner once Close() has returned.
  std::mutex sinkLock;
  bool silenced = false;

  void Emit(int id, ByteBuffer buffer) {
    std::lock_guard lock(sinkLock);
    if (!silenced) sink(id, std::move(buffer));
  }
};

void SocketClient::Session::Start(std::string host, int port, std::chrono::milliseconds timeout) {
  timer.expires_after(timeout);
  timer.async_wait([self = shared_from_this()](const asio::error_code& error) {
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
  timer.cancel();
  asio::error_code ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  connected = true;
  ReadNext();
  Emit(Protocal::Connect, ByteBuffer());
  WriteFront();
}

void SocketClient::Session::ReadNext() {
  socket.async_read_some(asio::buffer(byteBuffer),
                         asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error,
                                                                                std::size_t count) {
                           self->OnRead(error, count);
                         }));
}

void SocketClient::Session::OnRead(const asio::error_code& error, std::size_t count) {
  if (ended.load()) return;
  if (error == asio::error::eof || (!error && count < 1)) {
    End(DisType::Disconnect, "bytesRead < 1");
    return;
  }
  if (error) {
    End(DisType::Exception, error.message());
    return;
  }
  memStream.insert(memStream.end(), byteBuffer.begin(), byteBuffer.begin() + static_cast<std::ptrdiff_t>(count));
  std::size_t at = 0;
  while (memStream.size() - at >= 2) {
    const std::size_t length = memStream[at] | (memStream[at + 1] << 8);
    // A body holds at least its 16-bit id; a shorter frame means the stream is out of step.
    if (length < 2) {
      End(DisType::Exception, "frame length " + std::to_string(length));
      return;
    }
    if (memStream.size() - at - 2 < length) break;
    const auto* body = memStream.data() + at + 2;
    ByteBuffer buffer(std::span<const std::uint8_t>(body, length));
    const std::int16_t id = buffer.ReadShort().value_or(0);
    Emit(id, std::move(buffer));
    at += 2 + length;
  }
  memStream.erase(memStream.begin(), memStream.begin() + static_cast<std::ptrdiff_t>(at));
  ReadNext();
}

void SocketClient::Session::Send(Bytes frame) {
  outgoing.push_back(std::move(frame));
  if (outgoing.size() == 1 && connected.load()) WriteFront();
}

void SocketClient::Session::WriteFront() {
  if (outgoing.empty() || ended.load()) return;
  asio::async_write(socket, asio::buffer(outgoing.front()),
                    asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      if (error) {
                        if (!self->ended.load()) spdlog::error("OnWrite--->>>{}", error.message());
                        return;
                      }
                      self->outgoing.pop_front();
                      self->WriteFront();
                    }));
}

void SocketClient::Session::End(DisType dis, const std::string& message) {
  if (ended.exchange(true)) return;
  Shut();
  const int id = dis == DisType::Exception ? Protocal::Exception : Protocal::Disconnect;
  ByteBuffer buffer;
  (void)buffer.WriteShort(static_cast<std::int16_t>(id));
  Emit(id, std::move(buffer));
  spdlog::error("Connection was closed by the server:>{} Distype:>{}", message, static_cast<int>(dis));
}

void SocketClient::Session::Shut() {
  connected = false;
  asio::error_code ignored;
  timer.cancel();
  resolver.cancel();
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  outgoing.clear();
}

SocketClient::SocketClient(EventSink sink, SocketPool* pool)
    : pool_(pool != nullptr ? *pool : SocketPool::Shared()), sink_(std::move(sink)) {
  // The logger registry is made on first use; make it here, before completions log on pool threads.
  (void)spdlog::default_logger_raw();
}

SocketClient::~SocketClient() { Close(); }

void SocketClient::ConnectServer(std::string_view host, int port) {
  Close();
  session_ = std::make_shared<Session>(pool_.Context(), sink_);
  asio::post(session_->strand, [session = session_, host = std::string(host), port, timeout = connectTimeout] {
    session->Start(host, port, timeout);
  });
}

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
  Bytes frame;
  frame.reserve(message.size() + 2);
  frame.push_back(static_cast<std::uint8_t>(message.size()));
  frame.push_back(static_cast<std::uint8_t>(message.size() >> 8));
  frame.insert(frame.end(), message.begin(), message.end());
  asio::post(session_->strand, [session = session_, frame = std::move(frame)]() mutable { session->Send(std::move(frame)); });
  return true;
}

void SocketClient::Close() {
  if (session_) {
    auto session = std::move(session_);
    {
      std::lock_guard lock(session->sinkLock);
      session->silenced = true;
    }
    session->ended = true;
    asio::post(session->strand, [session] { session->Shut(); });
  }
  loggedIn = false;
}

bool SocketClient::Connected() const noexcept { return session_ && session_->connected.load() && !session_->ended.load(); }

}  // namespace Corvane

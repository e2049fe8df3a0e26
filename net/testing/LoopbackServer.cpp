/*
 * Runs the acceptor and its connections on one io_context thread, while the test thread reaches
 * them through posted steps and mutex-guarded results. Received bytes pass from Read through the
 * FrameReader to the handler, then into frames_, where WaitForFrames finds them. Outgoing work
 * enters steps_ through Push, and RunNext works it off with one write under way at a time. steps_
 * and running_ need no lock because only handlers on the server thread touch them.
 */
#include "net/testing/LoopbackServer.h"

#include <limits>

#include <asio/post.hpp>
#include <asio/write.hpp>


namespace Corvane::testing {

using asio::ip::tcp;

Bytes Framed(const std::vector<Bytes>& bodies) {
  Bytes stream;
  for (const auto& body : bodies) {
    const auto frame = MakeData(body);
    stream.insert(stream.end(), frame->begin(), frame->end());
  }
  return stream;
}

LoopbackServer::LoopbackServer(FrameHandler onFrame)
    : acceptor_(context_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), onFrame_(std::move(onFrame)) {
  // The acceptor was bound to port 0, which lets the system pick a free port, so the real number
  // has to be read back.
  port_ = acceptor_.local_endpoint().port();
  // An accept must be pending before the thread starts, as run() returns once it has no work.
  Accept();
  thread_ = std::thread([this] { context_.run(); });
}

LoopbackServer::~LoopbackServer() {
  // Posted so that the sockets are closed on the thread that uses them. Pending operations then
  // end with an error, and run() returns when no work is left, which is what join() waits for.
  asio::post(context_, [this] {
    asio::error_code ignored;
    acceptor_.close(ignored);
    for (auto& peer : peers_) {
      peer->timer_.cancel();
      peer->socket_.close(ignored);
    }
  });
  thread_.join();
}

void LoopbackServer::Accept() {
  acceptor_.async_accept([this](const asio::error_code& error, tcp::socket socket) {
    if (error) {
      return;
    }
    // Without this, small writes could be held back and merged, undoing the pieces a test asked
    // for.
    socket.set_option(tcp::no_delay(true));
    auto peer = std::make_shared<Peer>(std::move(socket), onFrame_);
    // WaitForPeer removes entries from accepted_, so peers_ keeps its own list for the destructor
    // to close.
    peers_.push_back(peer);
    peer->Start();
    {
      std::lock_guard lock(mutex_);
      accepted_.push_back(peer);
    }
    changed_.notify_all();
    Accept();
  });
}

std::shared_ptr<LoopbackServer::Peer> LoopbackServer::WaitForPeer(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, timeout, [this] { return !accepted_.empty(); })) {
    return nullptr;
  }
  auto peer = accepted_.front();
  accepted_.pop_front();
  return peer;
}

LoopbackServer::Peer::Peer(tcp::socket socket, FrameHandler& onFrame)
    : socket_(std::move(socket)),
      onFrame_(onFrame),
      reader_(static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())),  // trusts its own tests
      timer_(socket_.get_executor()) {}

void LoopbackServer::Peer::Start() { Read(); }

void LoopbackServer::Peer::Read() {
  // The captured pointer keeps the peer and buffer_ alive during the read. The next read starts
  // only after these bytes are used, so one buffer is enough.
  socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& error,
                                                                            std::size_t count) {
    if (error) {
      {
        std::lock_guard lock(self->mutex_);
        self->closed_ = true;
      }
      self->changed_.notify_all();
      return;
    }
    std::vector<Bytes> bodies;
    static_cast<void>(self->reader_.Feed(std::span<const std::uint8_t>(self->buffer_.data(), count), bodies));
    // The handler runs outside the lock and before the bodies are moved into frames_, so a test
    // that sees a frame knows its handler call is over.
    for (const auto& body : bodies) {
      if (self->onFrame_) {
        self->onFrame_(*self, body);
      }
    }
    {
      std::lock_guard lock(self->mutex_);
      for (auto& body : bodies) {
        self->frames_.push_back(std::move(body));
      }
    }
    self->changed_.notify_all();
    self->Read();
  });
}

void LoopbackServer::Peer::SendFrame(std::span<const std::uint8_t> body, std::chrono::milliseconds delay) {
  SendRaw(*MakeData(body), delay);
}

void LoopbackServer::Peer::SendRaw(Bytes bytes, std::chrono::milliseconds delay) {
  Push(Step{std::move(bytes), delay, false, {}});
}

void LoopbackServer::Peer::SendStream(std::function<bool(Bytes& chunk)> fill) {
  Push(Step{{}, 0ms, false, std::move(fill)});
}

void LoopbackServer::Peer::SendInPieces(const Bytes& bytes, std::size_t piece, std::chrono::milliseconds gap) {
  // Five bytes with a piece of 2 go out as 2, 2 and 1, the last two each after the gap. piece must
  // be above 0, or the loop never advances.
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const auto end = std::min(bytes.size(), at + piece);
    SendRaw(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end)),
            at == 0 ? 0ms : gap);
  }
}

void LoopbackServer::Peer::Close() { Push(Step{{}, 0ms, true, {}}); }

void LoopbackServer::Peer::Push(Step step) {
  // post() never runs the step inside this call, even when a frame handler sends. running_ keeps a
  // second write from starting beside the current one and mixing their bytes.
  asio::post(socket_.get_executor(), [self = shared_from_this(), step = std::move(step)]() mutable {
    self->steps_.push_back(std::move(step));
    if (!self->running_) {
      self->RunNext();
    }
  });
}

void LoopbackServer::Peer::RunNext() {
  if (steps_.empty()) {
    running_ = false;
    return;
  }
  running_ = true;
  if (steps_.front().delay > 0ms) {
    timer_.expires_after(steps_.front().delay);
    timer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (!error) {
        // Marks the wait as done; otherwise RunNext would start the same delay again.
        self->steps_.front().delay = 0ms;
        self->RunNext();
      }
    });
    return;
  }
  if (steps_.front().close) {
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    // Steps queued behind the close are dropped.
    steps_.clear();
    running_ = false;
    return;
  }
  if (steps_.front().fill) {
    WriteChunk();
    return;
  }
  // Every undelayed send waiting at the front goes in one gathered write.
  auto buffers = std::make_shared<std::vector<asio::const_buffer>>();
  // Delays of 0, 0 and 5 ms give one write of two buffers, and the third step then waits its turn.
  // The buffers point into the steps, which stay in place when Push appends to the deque.
  for (const auto& step : steps_) {
    if (step.close || step.fill || (step.delay > 0ms && !buffers->empty())) {
      break;
    }
    buffers->push_back(asio::buffer(step.bytes));
  }
  asio::async_write(socket_, *buffers, [self = shared_from_this(), buffers](const asio::error_code& failure, std::size_t) {
    if (failure) {
      self->steps_.clear();
      self->running_ = false;
      return;
    }
    // Removes just the steps that were written, as more may have been queued meanwhile.
    self->steps_.erase(self->steps_.begin(), self->steps_.begin() + static_cast<std::ptrdiff_t>(buffers->size()));
    self->RunNext();
  });
}

void LoopbackServer::Peer::WriteChunk() {
  Step& stream = steps_.front();
  stream.bytes.clear();
  const bool more = stream.fill(stream.bytes);
  asio::async_write(socket_, asio::buffer(stream.bytes),
                    [self = shared_from_this(), more](const asio::error_code& failure, std::size_t) {
                      if (failure) {
                        self->steps_.clear();
                        self->running_ = false;
                        return;
                      }
                      // Until the last chunk is out the stream stays at the front, so later steps
                      // cannot cut into it.
                      if (!more) {
                        self->steps_.pop_front();
                      }
                      self->RunNext();
                    });
}

std::vector<Bytes> LoopbackServer::Peer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // A timeout is not reported, so the result may hold fewer than count frames.
  changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
  return frames_;
}

bool LoopbackServer::Peer::WaitForClosed(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return closed_; });
}

}  // namespace Corvane::testing

/*
 * Carries message bodies between a client thread and one TCP connection served by its own I/O
 * thread. Open posts the connect and starts that thread, which resolves, connects, then keeps one
 * read and at most one write going. Send frames a body into a locked queue and posts a nudge to
 * write, while Receive takes bodies that the read handler has split out of the stream. Both
 * threads meet only in those queues and the state, all behind one mutex; the rest is reached by
 * posting to the I/O thread.
 */
#include "platform/simfw/relay/TcpRelayTransport.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <spdlog/spdlog.h>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "platform/simfw/relay/RelayProtocol.h"

namespace simfw::relay {

using asio::ip::tcp;

// The socket, assembler and write flags have no lock, so outside code must reach them through
// asio::post. The mutex is not recursive: SetState and Current take it themselves and must not be
// called with it held.
struct TcpRelayTransport::Shared {
  static constexpr std::size_t kReadSize = 64 * 1024;

  asio::io_context io;
  // Keeps run() from returning when no operation is pending; End releases it.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  // I/O thread only.
  tcp::socket socket{io};
  tcp::resolver resolver{io};
  std::vector<std::uint8_t> readBuffer = std::vector<std::uint8_t>(kReadSize);
  FrameAssembler assembler;
  std::vector<std::uint8_t> writing;  // the frame being written
  bool writeBusy = false;
  bool closeWhenSent = false;
  // Behind the lock.
  mutable std::mutex mutex;
  // Signalled when inbound gains bodies or the state changes, the two things Wait looks for.
  std::condition_variable changed;
  std::deque<std::vector<std::uint8_t>> inbound;
  std::deque<std::vector<std::uint8_t>> outbound;  // framed
  TransportState state = TransportState::kIdle;

  [[nodiscard]] TransportState Current() const {
    std::lock_guard lock(mutex);
    return state;
  }

  // The first end state wins. If End(kClosed) cancels a connect, the aborted handler still calls
  // End(kFailed), and the state stays kClosed.
  void SetState(TransportState next) {
    {
      std::lock_guard lock(mutex);
      // An end is final; a failed connect never turns into a close.
      if (state == TransportState::kFailed || state == TransportState::kClosed) return;
      state = next;
    }
    changed.notify_all();
  }

  // Can run more than once for a connection: errors from a socket that is not connected or already
  // closed are ignored, and SetState keeps the first outcome. Bodies already in inbound stay there
  // for Receive.
  void End(TransportState how) {
    asio::error_code ignored;
    resolver.cancel();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    SetState(how);
    // Lets run() return, and so the join in the destructor finish, once the outstanding handlers
    // are done.
    work.reset();
  }

  // Tries the resolved addresses in turn until one accepts. An aborted operation is not logged, as
  // that is how a cancelled attempt ends.
  void Connect(const RelayEndpoint& endpoint) {
    resolver.async_resolve(
        endpoint.host, std::to_string(endpoint.port),
        [this, endpoint](const asio::error_code& error, const tcp::resolver::results_type& results) {
          if (error) {
            if (error != asio::error::operation_aborted) {
              spdlog::error("relay link: {}:{} does not resolve: {}", endpoint.host, endpoint.port,
                            error.message());
            }
            End(TransportState::kFailed);
            return;
          }
          asio::async_connect(socket, results,
                              [this, endpoint](const asio::error_code& e, const tcp::endpoint&) {
                                if (e) {
                                  if (e != asio::error::operation_aborted) {
                                    spdlog::error("relay link: no relay at {}:{}: {}", endpoint.host,
                                                  endpoint.port, e.message());
                                  }
                                  End(TransportState::kFailed);
                                  return;
                                }
                                asio::error_code ignored;
                                socket.set_option(tcp::no_delay(true), ignored);
                                // Has to precede Write, which sends nothing unless the state is
                                // kOpen. Frames queued while connecting get their first chance to
                                // leave with that call.
                                SetState(TransportState::kOpen);
                                Read();
                                Write();
                              });
        });
  }

  void Read() {
    socket.async_read_some(asio::buffer(readBuffer),
                           [this](const asio::error_code& error, std::size_t count) {
                             if (error) {
                               // An aborted read means the socket was closed on this side, where
                               // End has already set the state.
                               if (error != asio::error::operation_aborted) End(TransportState::kClosed);
                               return;
                             }
                             // A read can hold several frames or part of one. A body of 100000
                             // bytes makes a frame of 100004, more than the 65536 bytes of
                             // readBuffer, so it takes at least two reads and Next yields nothing
                             // until the last.
                             assembler.Feed({readBuffer.data(), count});
                             std::vector<std::uint8_t> body;
                             bool any = false;
                             while (assembler.Next(body)) {
                               std::lock_guard lock(mutex);
                               inbound.push_back(std::move(body));
                               any = true;
                             }
                             if (any) changed.notify_all();
                             // Comes after the loop, so whole bodies ahead of the bad header are
                             // still delivered.
                             if (assembler.Broken()) {
                               End(TransportState::kClosed);
                               return;
                             }
                             Read();
                           });
  }

  // Starts the next queued frame unless one is in flight. Extra calls are harmless: a busy writer
  // returns at once, and its completion handler calls Write again for whatever was queued
  // meanwhile.
  void Write() {
    if (writeBusy || !socket.is_open()) return;
    bool drained = false;
    {
      std::lock_guard lock(mutex);
      if (state != TransportState::kOpen) return;
      drained = outbound.empty();
      if (!drained) {
        // Moved out of the shared queue so the bytes stay put, without the lock, until async_write
        // completes.
        writing = std::move(outbound.front());
        outbound.pop_front();
      }
    }
    // Handled outside the locked block because End takes the mutex again through SetState.
    if (drained) {
      // Reached only with no write in flight and an empty queue, so a requested close cuts off no
      // frame.
      if (closeWhenSent) End(TransportState::kClosed);
      return;
    }
    writeBusy = true;
    asio::async_write(socket, asio::buffer(writing), [this](const asio::error_code& error, std::size_t) {
      writeBusy = false;
      if (error) {
        if (error != asio::error::operation_aborted) End(TransportState::kClosed);
        return;
      }
      Write();
    });
  }
};

TcpRelayTransport::TcpRelayTransport() : shared_(std::make_unique<Shared>()) {}

// The thread must be joined before shared_ is released, since its handlers use that address. End
// is posted because the socket belongs to the I/O thread; frames still queued are dropped.
TcpRelayTransport::~TcpRelayTransport() {
  if (!thread_.joinable()) return;
  Shared* s = shared_.get();
  asio::post(s->io, [s] { s->End(TransportState::kClosed); });
  thread_.join();
}

void TcpRelayTransport::Open(const RelayEndpoint& endpoint) {
  // A transport opens once: the thread stays joinable until destruction, so a second Open is
  // ignored even after the connection has ended.
  if (thread_.joinable()) return;
  // Set before the thread starts, so the caller sees kConnecting at once and no later state can be
  // overwritten by it.
  shared_->SetState(TransportState::kConnecting);
  Shared* s = shared_.get();
  asio::post(s->io, [s, endpoint] { s->Connect(endpoint); });
  thread_ = std::thread([s] { s->io.run(); });
}

void TcpRelayTransport::Send(std::vector<std::uint8_t> body) {
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + 4);
  // Framing happens on the caller's thread, before the lock, so the copy does not hold up the I/O
  // thread.
  AppendFrame(body, frame);
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->state == TransportState::kFailed || shared_->state == TransportState::kClosed) return;
    shared_->outbound.push_back(std::move(frame));
  }
  Shared* s = shared_.get();
  // Before Open there is no thread to nudge; the frame waits in outbound and leaves after the
  // connect.
  if (thread_.joinable()) asio::post(s->io, [s] { s->Write(); });
}

// Does not look at the state, so bodies that arrived before the connection ended can still be
// taken.
bool TcpRelayTransport::Receive(std::vector<std::uint8_t>& body) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->inbound.empty()) return false;
  body = std::move(shared_->inbound.front());
  shared_->inbound.pop_front();
  return true;
}

TransportState TcpRelayTransport::State() const { return shared_->Current(); }

void TcpRelayTransport::Close() {
  if (!thread_.joinable()) {
    shared_->SetState(TransportState::kClosed);
    return;
  }
  Shared* s = shared_.get();
  asio::post(s->io, [s] {
    // Frames sent earlier are already in outbound when this runs. On an open connection Write
    // either ends it now, if nothing is left, or the completion handler does so after the last
    // frame.
    s->closeWhenSent = true;
    if (s->Current() != TransportState::kOpen) {
      s->End(TransportState::kClosed);
    } else {
      s->Write();
    }
  });
}

void TcpRelayTransport::Wait(std::int64_t micros) {
  std::unique_lock lock(shared_->mutex);
  // Compared with the state on entry, so a change wakes the caller whichever state it leads to. A
  // body already waiting returns at once, and the predicate filters out spurious wakeups.
  const TransportState seen = shared_->state;
  shared_->changed.wait_for(lock, std::chrono::microseconds(micros),
                            [this, seen] { return !shared_->inbound.empty() || shared_->state != seen; });
}

}  // namespace simfw::relay

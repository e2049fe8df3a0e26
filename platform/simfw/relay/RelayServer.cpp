/*
 * Runs the relay hub behind TCP sockets with asio callbacks. An accepted socket gets an id and is
 * announced to the hub; each read then feeds that connection's assembler, and the whole bodies go
 * to the hub. The hub answers through Send and Close, which it calls back on the same Impl, so a
 * connection can vanish in the middle of a read handler and handlers look its id up again. A timer
 * set from the hub's next wake time drives work that no incoming bytes trigger. Listen has to come
 * before Start, since it touches the hub on the caller's thread.
 */
#include "platform/simfw/relay/RelayServer.h"

#include <chrono>
#include <deque>
#include <map>

#include <spdlog/spdlog.h>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

namespace simfw::relay {

using asio::ip::tcp;

namespace {

// Reads the same steady clock the timer runs on, so a wake time the hub derives from these values
// converts straight back in Rearm.
std::int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct RelayServer::Impl final : RelayHubOutbox {
  struct Connection {
    // The socket made here is a placeholder; Accept moves the accepted one over it.
    explicit Connection(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    std::vector<std::uint8_t> readBuffer = std::vector<std::uint8_t>(64 * 1024);
    FrameAssembler assembler;
    std::deque<std::vector<std::uint8_t>> outbound;  // framed; the front one is being written
    bool writing = false;
    bool closing = false;  // the hub is done with it: close once written
  };

  // The hub's constructor receives *this while connections, declared after hub, does not exist
  // yet, so it must not call Send or Close.
  explicit Impl(const RelayServerConfig& config) : config(config), hub(config.hub, *this) {}

  // RelayHubOutbox: called on the I/O thread from inside the hub.
  void Send(int id, std::span<const std::uint8_t> body) override {
    const auto found = connections.find(id);
    // Nothing is queued behind a requested close, so the queue can only shrink from there and the
    // close is reached.
    if (found == connections.end() || found->second->closing) return;
    std::vector<std::uint8_t> frame;
    frame.reserve(body.size() + 4);
    AppendFrame(body, frame);
    found->second->outbound.push_back(std::move(frame));
    // asio never runs a completion handler inside the call that starts the operation, so a failing
    // write reaches hub.Closed later, not from within the hub's own call to Send.
    Write(id);
  }
  void Close(int id) override {
    const auto found = connections.find(id);
    if (found == connections.end()) return;
    found->second->closing = true;
    // If the hub sends Refused and then closes, the write is already under way: only the flag is
    // set here, and the write handler removes the connection once the queue is empty.
    if (!found->second->writing) Remove(id);
  }

  // Does nothing for an id already gone, which Lost relies on. Closing the socket makes its
  // pending operations complete with an error.
  void Remove(int id) {
    const auto found = connections.find(id);
    if (found == connections.end()) return;
    asio::error_code ignored;
    found->second->socket.shutdown(tcp::socket::shutdown_both, ignored);
    found->second->socket.close(ignored);
    connections.erase(found);
  }

  // Keeps one accept pending: the handler starts the next one, and the chain ends once stopped is
  // set.
  void Accept() {
    acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
      if (stopped) return;
      if (error) {
        spdlog::error("relay: accept failed: {}", error.message());
      } else {
        // Ids count up and are not taken again after a removal, so a late handler cannot mistake a
        // newer connection for its own.
        const int id = nextId++;
        auto connection = std::make_shared<Connection>(io);
        connection->socket = std::move(socket);
        asio::error_code ignored;
        // Without this, small per-tick frames could be held back to be merged with later ones.
        connection->socket.set_option(tcp::no_delay(true), ignored);
        // The map entry comes before hub.Open because Send and Close find connections there, and
        // the hub may call them at once. Reading starts last, so the hub knows the id before its
        // first body.
        connections.emplace(id, connection);
        hub.Open(id, NowMicros());
        Read(id, connection);
        Rearm();
      }
      Accept();
    });
  }

  // Handlers hold their connection, so its socket and buffers outlive a removal with the operation
  // still pending; they then find it gone from the map and stop.
  void Read(int id, const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->readBuffer),
                              [this, id, c](const asio::error_code& error, std::size_t count) {
                                if (!connections.contains(id)) return;
                                if (error) {
                                  Lost(id);
                                  return;
                                }
                                c->assembler.Feed({c->readBuffer.data(), count});
                                // All bodies from one read share this arrival time.
                                const std::int64_t now = NowMicros();
                                std::vector<std::uint8_t> body;
                                // The hub may close the connection while it takes a body; nothing more is
                                // taken from it then.
                                while (connections.contains(id) && !c->closing && c->assembler.Next(body))
                                  hub.Receive(id, body, now);
                                // Checked after the loop, so whole bodies that came before the bad
                                // header have still been handed over.
                                if (connections.contains(id) && c->assembler.Broken()) {
                                  Lost(id);
                                  return;
                                }
                                // A closing connection is not read any further; only its queued
                                // frames still go out.
                                if (connections.contains(id) && !c->closing) Read(id, c);
                                Rearm();
                              });
  }

  void Lost(int id) {
    // With no write in flight the callback already removes the connection; with one in flight it
    // only marks it closing. The Remove below covers the second case and drops the unsent frames.
    hub.Closed(id);  // calls Close(id) back
    Remove(id);
    Rearm();
  }

  // Writes one frame at a time, because overlapping async_write calls on a socket could interleave
  // their bytes. The handler calls Write again until the queue is empty.
  void Write(int id) {
    const std::shared_ptr<Connection>& c = connections.at(id);
    if (c->writing || c->outbound.empty()) return;
    c->writing = true;
    // The front frame stays in the deque until the handler pops it, since asio does not copy the
    // buffer. Pushing further frames at the back leaves it in place.
    asio::async_write(c->socket, asio::buffer(c->outbound.front()),
                      [this, id, c](const asio::error_code& error, std::size_t) {
                        c->writing = false;
                        if (!connections.contains(id)) return;
                        c->outbound.pop_front();
                        if (error) {
                          Lost(id);
                          return;
                        }
                        if (c->outbound.empty() && c->closing) {
                          Remove(id);
                          return;
                        }
                        Write(id);
                      });
  }

  // The timer wakes the hub when its next delayed message or drop time is due.
  void Rearm() {
    if (stopped) return;
    const std::int64_t wake = hub.NextWake();
    // Setting a new expiry cancels the wait still pending; its handler gets an error and returns
    // without rearming. A wake time already past fires right away.
    timer.expires_at(std::chrono::steady_clock::time_point(std::chrono::microseconds(wake)));
    timer.async_wait([this](const asio::error_code& error) {
      if (error || stopped) return;
      hub.Update(NowMicros());
      Rearm();
    });
  }

  // Runs on the I/O thread. The flag goes first so that accept and timer handlers still to come
  // start nothing new. Connections are removed without telling the hub, and their queued frames
  // are dropped.
  void Shutdown() {
    stopped = true;
    asio::error_code ignored;
    acceptor.close(ignored);
    timer.cancel();
    while (!connections.empty()) Remove(connections.begin()->first);
    // With the guard gone, run() returns once the cancelled operations' handlers have run.
    work.reset();
  }

  RelayServerConfig config;
  // Declared before the acceptor, timer and connections, which are built on it and must be
  // destroyed first.
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  tcp::acceptor acceptor{io};
  asio::steady_timer timer{io};
  RelayHub hub;
  std::map<int, std::shared_ptr<Connection>> connections;
  int nextId = 1;
  bool stopped = false;
  std::uint16_t port = 0;
};

RelayServer::RelayServer(const RelayServerConfig& config) : impl_(std::make_unique<Impl>(config)) {}

RelayServer::~RelayServer() { Stop(); }

bool RelayServer::Listen() {
  // Each step runs only if those before it succeeded, so the error logged below is the first one.
  asio::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address(impl_->config.address, error), impl_->config.port);
  if (!error) impl_->acceptor.open(endpoint.protocol(), error);
  if (!error) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    spdlog::error("relay: cannot listen on {}:{}: {}", impl_->config.address, impl_->config.port,
                  error.message());
    return false;
  }
  // Reads the port back from the socket, because a configured port 0 lets the system choose one.
  impl_->port = impl_->acceptor.local_endpoint().port();
  spdlog::info("relay: listening on {}:{}", impl_->config.address, impl_->port);
  impl_->Accept();
  impl_->Rearm();
  return true;
}

std::uint16_t RelayServer::Port() const noexcept { return impl_->port; }

void RelayServer::Start() {
  // The thread holds a bare pointer to the Impl; the destructor's Stop joins it before impl_ is
  // released.
  Impl* impl = impl_.get();
  thread_ = std::thread([impl] { impl->io.run(); });
}

void RelayServer::Stop() {
  Impl* impl = impl_.get();
  // Posted, so the shutdown cannot run alongside a handler that uses the hub or the connections.
  // On a repeated call the loop has ended and the thread is joined, so nothing more happens.
  asio::post(impl->io, [impl] {
    if (!impl->stopped) impl->Shutdown();
  });
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace simfw::relay

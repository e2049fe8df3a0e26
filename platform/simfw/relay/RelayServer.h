#pragma once
// The relay service on TCP: accepts connections on one address and port, reassembles their frames
// and hands the bodies to a RelayHub, and writes what the hub sends, in order, to each connection.
//
// Threads: one I/O thread (Start's) runs the acceptor, every connection and the hub's timer; the hub
// is touched only there. Stop may be called from any other thread.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/simfw/relay/RelayHub.h"

namespace simfw::relay {

struct RelayServerConfig {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port (see Port)
  RelayHubConfig hub;
};

class RelayServer {
 public:
  explicit RelayServer(const RelayServerConfig& config);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Binds and listens; false (logged) when the address cannot be taken.
  [[nodiscard]] bool Listen();
  // The port it listens on, once listening.
  [[nodiscard]] std::uint16_t Port() const noexcept;
  // Serves on a thread of its own until Stop.
  void Start();
  // Ends every connection and the serving; idempotent.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
};

}  // namespace simfw::relay

#pragma once
// A RelayTransport over TCP (asio), framed as RelayProtocol.h says.
//
// Threads: Open starts one I/O thread for the connection. Resolving, connecting, reading and writing
// complete there and touch only the shared state (behind its lock): whole bodies taken from the
// stream go to the inbound queue, frames queued by Send leave in order, one write at a time. Every
// public operation is for the client's thread. Close ends the connection once the queued frames are
// written; destruction ends it at once (pending writes are dropped) and joins the I/O thread, so a
// relay that stopped reading never holds the client up.
#include <memory>
#include <thread>

#include "platform/simfw/relay/RelayTransport.h"

namespace simfw::relay {

class TcpRelayTransport final : public RelayTransport {
 public:
  TcpRelayTransport();
  ~TcpRelayTransport() override;
  TcpRelayTransport(const TcpRelayTransport&) = delete;
  TcpRelayTransport& operator=(const TcpRelayTransport&) = delete;

  void Open(const RelayEndpoint& endpoint) override;
  void Send(std::vector<std::uint8_t> body) override;
  bool Receive(std::vector<std::uint8_t>& body) override;
  [[nodiscard]] TransportState State() const override;
  void Close() override;
  void Wait(std::int64_t micros) override;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;  // outlives the I/O thread, which holds only its address
  std::thread thread_;
};

}  // namespace simfw::relay

#pragma once
// How a RelayClient reaches the relay service: whole message bodies out and in, in order, over a
// connection that is opened once and ends once. TcpRelayTransport reaches a relay process over TCP;
// LocalRelayService hands out in-process ones. Every operation is for the client's thread.
#include <cstdint>
#include <string>
#include <vector>

namespace simfw::relay {

struct RelayEndpoint {
  std::string host = "127.0.0.1";  // a numeric address or a host name
  std::uint16_t port = 0;
};

enum class TransportState : std::uint8_t {
  kIdle,        // not opened yet
  kConnecting,  // Open was called
  kOpen,
  kFailed,  // never opened: no service there
  kClosed,  // ended after it was open (by either side)
};

class RelayTransport {
 public:
  virtual ~RelayTransport() = default;
  // Starts connecting; the outcome shows in State().
  virtual void Open(const RelayEndpoint& endpoint) = 0;
  // Queues a body; bodies sent before the connection is open leave once it is.
  virtual void Send(std::vector<std::uint8_t> body) = 0;
  // The next body that arrived; false when none is waiting.
  virtual bool Receive(std::vector<std::uint8_t>& body) = 0;
  [[nodiscard]] virtual TransportState State() const = 0;
  // Ends the connection once the bodies queued before are sent.
  virtual void Close() = 0;
  // Blocks until a body arrives, the state changes or `micros` pass (a loop with nothing to do).
  virtual void Wait(std::int64_t micros) = 0;
};

}  // namespace simfw::relay

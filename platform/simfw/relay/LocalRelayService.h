#pragma once
// The relay service in this process: a RelayHub whose connections are transports made here, for tests
// and for matches without a relay process. A message a transport sends reaches the hub at once and
// the hub's answers wait in that transport until its client takes them, so the whole exchange runs
// on the caller's thread, in call order. Update (from the same loop that updates the clients)
// delivers delayed messages and drops silent members. A stalled service takes and sends nothing, as
// a relay that hangs. Single-threaded; transports left when the service goes are closed by it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/simfw/relay/RelayHub.h"
#include "platform/simfw/relay/RelayTransport.h"

namespace simfw::relay {

class LocalRelayService final : RelayHubOutbox {
 public:
  // `clock`: microseconds of a steady clock (default: std::chrono::steady_clock).
  explicit LocalRelayService(const RelayHubConfig& config = {}, std::function<std::int64_t()> clock = {});
  ~LocalRelayService() override;
  LocalRelayService(const LocalRelayService&) = delete;
  LocalRelayService& operator=(const LocalRelayService&) = delete;

  // A transport to this service; Open connects it (any endpoint).
  [[nodiscard]] std::unique_ptr<RelayTransport> MakeTransport();
  void Update();
  void SetStalled(bool stalled) noexcept { stalled_ = stalled; }
  [[nodiscard]] RelayHub& Hub() noexcept { return hub_; }

 private:
  class Transport;
  void Send(int connection, std::span<const std::uint8_t> body) override;
  void Close(int connection) override;

  std::function<std::int64_t()> clock_;
  RelayHub hub_;
  std::map<int, Transport*> transports_;
  int nextId_ = 1;
  bool stalled_ = false;
};

}  // namespace simfw::relay

/*
 * Connects transports to a hub by plain function calls, with a map from connection id to transport
 * so that the hub's answers find their way back. A transport enters the map when it opens and
 * leaves it when either side ends the connection, so the map holds open transports only. Close is
 * the client's way out and tells the hub; Ended is the service's and does not.
 */
#include "platform/simfw/relay/LocalRelayService.h"

#include <chrono>
#include <deque>

namespace simfw::relay {

class LocalRelayService::Transport final : public RelayTransport {
 public:
  explicit Transport(LocalRelayService& service) : service_(service) {}
  ~Transport() override { Close(); }

  void Open(const RelayEndpoint& /*endpoint*/) override {
    // Opens once: a closed transport cannot be opened again.
    if (state_ != TransportState::kIdle) return;
    id_ = service_.nextId_++;
    // Registered and open before the hub hears of it, so an answer given within that call already
    // finds this transport.
    service_.transports_[id_] = this;
    state_ = TransportState::kOpen;
    service_.hub_.Open(id_, service_.clock_());
  }
  void Send(std::vector<std::uint8_t> body) override {
    // During a stall the message is dropped, not held back for later.
    if (state_ != TransportState::kOpen || service_.stalled_) return;
    service_.hub_.Receive(id_, body, service_.clock_());
  }
  bool Receive(std::vector<std::uint8_t>& body) override {
    // The state is not checked, so messages delivered before the connection ended can still be
    // read.
    if (inbound_.empty()) return false;
    body = std::move(inbound_.front());
    inbound_.pop_front();
    return true;
  }
  [[nodiscard]] TransportState State() const override { return state_; }
  void Close() override {
    if (state_ == TransportState::kOpen) {
      // Unregistered before the hub is told, so anything it sends to this id in return finds no
      // transport.
      service_.transports_.erase(id_);
      state_ = TransportState::kClosed;
      service_.hub_.Closed(id_);
    }
    // Closing a transport that was never opened also bars a later Open.
    state_ = state_ == TransportState::kIdle ? TransportState::kClosed : state_;
  }
  void Wait(std::int64_t /*micros*/) override {}

  // From the service.
  void Deliver(std::span<const std::uint8_t> body) { inbound_.emplace_back(body.begin(), body.end()); }
  void Ended() {
    service_.transports_.erase(id_);
    state_ = TransportState::kClosed;
  }

 private:
  LocalRelayService& service_;
  int id_ = 0;
  TransportState state_ = TransportState::kIdle;
  std::deque<std::vector<std::uint8_t>> inbound_;
};

namespace {

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

LocalRelayService::LocalRelayService(const RelayHubConfig& config, std::function<std::int64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<std::int64_t()>(SteadyMicros)), hub_(config, *this) {}

LocalRelayService::~LocalRelayService() {
  // Ended transports no longer reach into the service.
  while (!transports_.empty()) transports_.begin()->second->Ended();
}

std::unique_ptr<RelayTransport> LocalRelayService::MakeTransport() {
  return std::make_unique<Transport>(*this);
}

void LocalRelayService::Update() {
  if (!stalled_) hub_.Update(clock_());
}

void LocalRelayService::Send(int connection, std::span<const std::uint8_t> body) {
  const auto found = transports_.find(connection);
  if (found != transports_.end() && !stalled_) found->second->Deliver(body);
}

void LocalRelayService::Close(int connection) {
  const auto found = transports_.find(connection);
  // Works during a stall too, unlike Send.
  if (found != transports_.end()) found->second->Ended();
}

}  // namespace simfw::relay

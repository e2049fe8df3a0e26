#pragma once
// This client's side of the relay service, over any RelayTransport, and the RelayLink through which
// its session exchanges ticks.
//
// Life of a client: Connect (Hello, Welcome), JoinRoom (Joined: the room's match, settings and this
// client's slots), then either Started (a fresh match begins at its first tick), SnapshotData (the
// match runs: a peer's verified frame to start from) or nothing more (start from the kept snapshot
// named in the request). The confirmed ticks after the start follow in order. The client pings the
// relay, resends the tick data the relay has not confirmed (a lossy link may drop it), asks for the
// confirmed ticks it missed, and answers the relay's snapshot requests through its session.
//
// It ends once (Cause says why): Disconnect (the client's own wish, sent to the relay as Leave), a
// connect that failed or timed out, nothing heard for the time-out (a relay that hangs), the relay
// closing the connection or refusing, or a message that breaks the protocol. After that it sends and
// confirms nothing. Single-threaded: every operation, and the session using it, on one thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/simfw/relay/RelayProtocol.h"
#include "platform/simfw/relay/RelayTransport.h"
#include "platform/simfw/session/RelayLink.h"

namespace simfw::relay {

enum class DisconnectCause : std::uint8_t {
  kNone,
  kClientRequested,  // Disconnect by this client
  kConnectFailed,    // no relay answered
  kTimeout,          // nothing heard from the relay for too long
  kServerClosed,     // the relay ended the connection
  kRefused,          // the relay refused a request (see RefusalText)
  kProtocolError,    // the relay sent something this client cannot read
};
[[nodiscard]] const char* ToString(DisconnectCause cause) noexcept;

enum class RelayClientState : std::uint8_t {
  kIdle,
  kConnecting,  // waiting for the connection and Welcome
  kConnected,   // welcomed, not in a room
  kJoining,     // JoinRoom sent
  kInRoom,      // Joined
  kEnded,
};

struct RelayClientConfig {
  std::int64_t pingMicros = 200'000;
  std::int64_t timeoutMicros = 5'000'000;  // connect, and silence once connected
  std::int64_t resendMicros = 100'000;     // unconfirmed tick data goes again after this long
};

class RelayClient final : public RelayLink {
 public:
  explicit RelayClient(std::unique_ptr<RelayTransport> transport, const RelayClientConfig& config = {});
  ~RelayClient() override;
  RelayClient(const RelayClient&) = delete;
  RelayClient& operator=(const RelayClient&) = delete;

  // Times are microseconds of one steady clock.
  void Connect(const RelayEndpoint& endpoint, std::int64_t now);
  // Sends the request once welcomed (at once when already).
  void JoinRoom(const relay::JoinRoom& request);
  void Disconnect(DisconnectCause cause = DisconnectCause::kClientRequested);
  // Takes what arrived, pings, resends, and notices a time-out. Call it every frame, before the
  // session steps.
  void Update(std::int64_t now);
  // Blocks until something arrives or `micros` pass (for loops with nothing else to do).
  void Wait(std::int64_t micros) { transport_->Wait(micros); }

  [[nodiscard]] RelayClientState State() const noexcept { return state_; }
  [[nodiscard]] DisconnectCause Cause() const noexcept { return cause_; }
  [[nodiscard]] const std::string& RefusalText() const noexcept { return refusal_; }
  // The room's answer, once in a room.
  [[nodiscard]] const Joined* Room() const noexcept { return joined_ ? &*joined_ : nullptr; }
  // The session can start: a fresh match has begun, or its snapshot has come, or it starts from
  // the kept one.
  [[nodiscard]] bool ReadyToStart() const noexcept;
  // The peer's snapshot to start from (kSnapshotFollows, once it came).
  [[nodiscard]] const std::vector<std::uint8_t>& StartSnapshot() const noexcept { return snapshot_; }
  // The last ping's round trip; none before the first answer.
  [[nodiscard]] std::optional<std::int64_t> RoundTripMicros() const noexcept { return roundTrip_; }

  // RelayLink. Join gives the one member id (0) when `slots` are those the room gave.
  int Join(std::span<const int> slots, int delayTicks) override;
  void Leave(int client) override;
  bool Submit(int client, int slot, std::int32_t tick, const SlotTickData& data) override;
  bool Poll(int client, std::int32_t clientTick, TickInput& out) override;
  bool TakeSnapshotRequest(int client) override;
  void SendSnapshot(int client, std::int32_t tick, std::span<const std::uint8_t> snapshot) override;

 private:
  void Handle(std::span<const std::uint8_t> body, std::int64_t now);
  void OnConfirmed(std::vector<std::uint8_t>& body, std::int32_t tick);
  void End(DisconnectCause cause);
  void SendMessage(const Message& message);

  std::unique_ptr<RelayTransport> transport_;
  RelayClientConfig config_;
  RelayClientState state_ = RelayClientState::kIdle;
  DisconnectCause cause_ = DisconnectCause::kNone;
  std::string refusal_;
  std::optional<relay::JoinRoom> pendingJoin_;
  std::int32_t keptTick_ = -1;  // of the join request
  std::optional<Joined> joined_;
  bool started_ = false;
  std::vector<std::uint8_t> snapshot_;
  bool snapshotCame_ = false;
  bool snapshotRequested_ = false;

  std::int32_t nextTick_ = -1;                       // the next confirmed tick expected, -1: none yet
  std::deque<std::vector<std::uint8_t>> confirmed_;  // bodies of Confirmed, in tick order, not yet polled
  struct Sent {
    std::int32_t tick;
    std::vector<std::uint8_t> body;
  };
  std::deque<Sent> unconfirmed_;   // tick data sent, not yet confirmed
  std::int64_t lastProgress_ = 0;  // the last confirmed tick came, or a resend
  std::int64_t lastResendAsk_ = 0;

  std::int64_t now_ = 0;  // of the last Connect or Update
  std::int64_t connectAt_ = 0;
  std::int64_t lastHeard_ = 0;
  std::int64_t lastPing_ = 0;
  std::uint64_t pingNonce_ = 0;
  std::int64_t pingSentAt_ = 0;
  std::optional<std::int64_t> roundTrip_;
  std::vector<std::uint8_t> body_;
};

}  // namespace simfw::relay

/*
 * Runs the client's end of the relay link: handshake, room join, tick exchange and liveness, all
 * driven by Update on the caller's thread. The state goes from idle through connecting, connected
 * and joining to in room, and an ended client cannot be used again. Submitted data waits in
 * unconfirmed_ until its tick is confirmed, and confirmed ticks wait in confirmed_ until the
 * session polls them. nextTick_ holds the two together: only that tick is accepted next, and a
 * resend is asked for from there.
 */
#include "platform/simfw/relay/RelayClient.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace simfw::relay {

const char* ToString(DisconnectCause cause) noexcept {
  switch (cause) {
    case DisconnectCause::kNone:
      return "none";
    case DisconnectCause::kClientRequested:
      return "client requested";
    case DisconnectCause::kConnectFailed:
      return "connect failed";
    case DisconnectCause::kTimeout:
      return "timeout";
    case DisconnectCause::kServerClosed:
      return "relay closed the connection";
    case DisconnectCause::kRefused:
      return "refused";
    case DisconnectCause::kProtocolError:
      return "protocol error";
  }
  return "unknown";
}

RelayClient::RelayClient(std::unique_ptr<RelayTransport> transport, const RelayClientConfig& config)
    : transport_(std::move(transport)), config_(config) {}

RelayClient::~RelayClient() { Disconnect(); }

void RelayClient::SendMessage(const Message& message) {
  // A scratch buffer shared with Submit; its content lasts only until the next message.
  body_.clear();
  Encode(message, body_);
  transport_->Send(body_);
}

void RelayClient::Connect(const RelayEndpoint& endpoint, std::int64_t now) {
  if (state_ != RelayClientState::kIdle) {
    spdlog::error("relay client: connect while already {}",
                  state_ == RelayClientState::kEnded ? "ended" : "connected");
    return;
  }
  // Every timer starts from now; otherwise the first Update would measure its waits from an
  // unrelated time.
  now_ = connectAt_ = lastHeard_ = lastPing_ = now;
  state_ = RelayClientState::kConnecting;
  transport_->Open(endpoint);
  // Sent without waiting for the transport to report itself open. The client counts as connected
  // only when Welcome arrives.
  SendMessage(Hello{});
}

// A request made before the relay's Welcome is parked, and Handle passes it back in here
// afterwards. One request can be parked, and once a join is sent further ones are turned down.
void RelayClient::JoinRoom(const relay::JoinRoom& request) {
  if (state_ == RelayClientState::kConnecting && !pendingJoin_) {
    pendingJoin_ = request;
  } else if (state_ == RelayClientState::kConnected) {
    // Remembered because a start from the kept frame expects the tick right after it.
    keptTick_ = request.keptTick;
    SendMessage(request);
    state_ = RelayClientState::kJoining;
  } else {
    spdlog::error("relay client: a room can be joined only once, after connecting");
  }
}

void RelayClient::Disconnect(DisconnectCause cause) {
  if (state_ == RelayClientState::kEnded || state_ == RelayClientState::kIdle) {
    if (state_ == RelayClientState::kIdle) {
      // A client that never connected has no link to close, but it is used up all the same: a
      // later Connect is refused.
      state_ = RelayClientState::kEnded;
      cause_ = cause;
    }
    return;
  }
  // Before Welcome there is no session to leave, so the link is just closed.
  if (cause == DisconnectCause::kClientRequested && state_ != RelayClientState::kConnecting)
    SendMessage(relay::Leave{});
  End(cause);
}

void RelayClient::End(DisconnectCause cause) {
  if (state_ == RelayClientState::kEnded) return;
  state_ = RelayClientState::kEnded;
  cause_ = cause;
  // Ticks confirmed but not yet polled are discarded too, so Poll yields nothing once the link has
  // ended.
  confirmed_.clear();
  unconfirmed_.clear();
  transport_->Close();
  if (cause == DisconnectCause::kClientRequested) {
    spdlog::info("relay client: disconnected");
  } else {
    spdlog::warn("relay client: link ended: {}{}{}", ToString(cause), refusal_.empty() ? "" : ": ", refusal_);
  }
}

void RelayClient::Update(std::int64_t now) {
  now_ = now;
  if (state_ == RelayClientState::kIdle || state_ == RelayClientState::kEnded) return;
  std::vector<std::uint8_t> body;
  // Messages are drained before the transport's state is looked at, so a refusal sent just before
  // the relay closed is reported with its text and not as a plain close. Handle may end the link,
  // hence the state check on each turn.
  while (state_ != RelayClientState::kEnded && transport_->Receive(body)) {
    lastHeard_ = now;
    Handle(body, now);
  }
  if (state_ == RelayClientState::kEnded) return;

  const TransportState transport = transport_->State();
  if (transport == TransportState::kFailed) return End(DisconnectCause::kConnectFailed);
  if (transport == TransportState::kClosed) {
    // The same closed transport means a failed connect before Welcome and a lost relay after it.
    return End(state_ == RelayClientState::kConnecting ? DisconnectCause::kConnectFailed
                                                       : DisconnectCause::kServerClosed);
  }
  if (state_ == RelayClientState::kConnecting) {
    // Counted from Connect, whatever has been heard since.
    if (now - connectAt_ > config_.timeoutMicros) End(DisconnectCause::kConnectFailed);
    return;
  }
  // Any message renews lastHeard_, so the pongs answering the pings below keep a quiet link alive.
  if (now - lastHeard_ > config_.timeoutMicros) {
    spdlog::warn("relay client: nothing heard from the relay for {} ms", (now - lastHeard_) / 1000);
    return End(DisconnectCause::kTimeout);
  }
  if (now - lastPing_ >= config_.pingMicros) {
    lastPing_ = pingSentAt_ = now;
    SendMessage(Ping{++pingNonce_});
  }
  if (!unconfirmed_.empty() && now - lastProgress_ >= config_.resendMicros) {
    // Either the data or its confirmation went missing. The relay keeps the first data of a slot
    // and tick, so sending it again is harmless, and it sends the confirmations again from the
    // first one missing.
    for (const Sent& sent : unconfirmed_) transport_->Send(sent.body);
    SendMessage(Resend{nextTick_});
    // Starts a new waiting period, so a lasting gap is retried once per resendMicros and not on
    // every Update.
    lastProgress_ = now;
  }
}

void RelayClient::Handle(std::span<const std::uint8_t> body, std::int64_t now) {
  if (const std::optional<std::int32_t> tick = PeekConfirmedTick(body)) {
    // Confirmed ticks skip the full decode here and are queued as bytes until Poll needs them; the
    // copy lets the queue own them.
    std::vector<std::uint8_t> kept(body.begin(), body.end());
    return OnConfirmed(kept, *tick);
  }
  std::optional<Message> message = Decode(body);
  if (!message) return End(DisconnectCause::kProtocolError);
  // Each branch also tests the state, so a known message at the wrong moment, such as a second
  // Welcome, falls through to the protocol error at the end.
  if (std::holds_alternative<Welcome>(*message) && state_ == RelayClientState::kConnecting) {
    state_ = RelayClientState::kConnected;
    if (pendingJoin_) {
      // The state is already connected and the parked request is taken out first, so JoinRoom
      // sends it and does not park it again.
      const relay::JoinRoom request = std::move(*pendingJoin_);
      pendingJoin_.reset();
      JoinRoom(request);
    }
  } else if (auto* refused = std::get_if<Refused>(&*message)) {
    refusal_ = refused->text;
    End(DisconnectCause::kRefused);
  } else if (auto* joined = std::get_if<Joined>(&*message); joined && state_ == RelayClientState::kJoining) {
    joined_ = std::move(*joined);
    state_ = RelayClientState::kInRoom;
    // The first tick to accept follows the start frame: a fresh room with first tick 8 expects 9,
    // and a kept frame of tick 120 expects 121. When a snapshot follows, this waits for its tick.
    if (joined_->start == RelayStart::kFresh) nextTick_ = joined_->firstTick + 1;
    if (joined_->start == RelayStart::kFromKept) nextTick_ = keptTick_ + 1;
  } else if (std::holds_alternative<Started>(*message) && joined_) {
    started_ = true;
  } else if (std::holds_alternative<SnapshotRequest>(*message) && joined_) {
    snapshotRequested_ = true;
  } else if (auto* data = std::get_if<SnapshotData>(&*message);
             data && joined_ && joined_->start == RelayStart::kSnapshotFollows && !snapshotCame_) {
    snapshot_ = std::move(data->bytes);
    snapshotCame_ = true;
    nextTick_ = data->tick + 1;
  } else if (auto* pong = std::get_if<Pong>(&*message)) {
    // Only the answer to the latest ping is timed, as pingSentAt_ belongs to that one.
    if (pong->nonce == pingNonce_) roundTrip_ = now - pingSentAt_;
  } else {
    spdlog::error("relay client: the relay sent a message out of turn");
    End(DisconnectCause::kProtocolError);
  }
}

// Accepts ticks strictly in order. With nextTick_ at 20, tick 18 is ignored and tick 20 is queued;
// if 22 comes next it is dropped and everything from 21 is asked for again, 22 included.
void RelayClient::OnConfirmed(std::vector<std::uint8_t>& body, std::int32_t tick) {
  if (nextTick_ < 0 || tick < nextTick_) return;  // not started yet, or sent again
  if (tick > nextTick_) {
    // One went missing on the way: ask for the rest again (not for every tick that follows it).
    if (now_ - lastResendAsk_ >= config_.resendMicros) {
      lastResendAsk_ = now_;
      SendMessage(Resend{nextTick_});
    }
    return;
  }
  confirmed_.push_back(std::move(body));
  ++nextTick_;
  // Progress puts off the resend in Update. The own data up to this tick is then released, which
  // can be several entries when more than one local slot submitted for it.
  lastProgress_ = now_;
  while (!unconfirmed_.empty() && unconfirmed_.front().tick <= tick) unconfirmed_.pop_front();
}

// What has to arrive depends on the start: the Started message for a fresh match, the snapshot
// bytes for a running one, and nothing more for a kept frame, which the caller already has.
bool RelayClient::ReadyToStart() const noexcept {
  if (!joined_ || state_ != RelayClientState::kInRoom) return false;
  switch (joined_->start) {
    case RelayStart::kFresh:
      return started_;
    case RelayStart::kSnapshotFollows:
      return snapshotCame_;
    case RelayStart::kFromKept:
      return true;
  }
  return false;
}

int RelayClient::Join(std::span<const int> slots, int /*delayTicks*/) {
  std::vector<int> wanted(slots.begin(), slots.end());
  // The order of the caller's slots does not matter: 2, 0 matches a room that gave 0, 2. The
  // room's own list is compared as it stands, so it has to be ascending.
  std::sort(wanted.begin(), wanted.end());
  if (!joined_ || wanted != joined_->slots) {
    spdlog::error("relay client: the session's slots are not those the room gave");
    return -1;
  }
  // One client per link, so the id is fixed and the other methods ignore it.
  return 0;
}

void RelayClient::Leave(int /*client*/) { Disconnect(DisconnectCause::kClientRequested); }

bool RelayClient::Submit(int /*client*/, int slot, std::int32_t tick, const SlotTickData& data) {
  if (state_ != RelayClientState::kInRoom) return false;
  body_.clear();
  Encode(TickData{tick, slot, data}, body_);
  // With nothing outstanding, the last progress may be long past; without this the next Update
  // could resend data that was only just sent.
  if (unconfirmed_.empty()) lastProgress_ = now_;
  // Keeps the encoded bytes, so a resend repeats exactly what was sent first.
  unconfirmed_.push_back(Sent{tick, body_});
  transport_->Send(body_);
  return true;
}

// Hands out the oldest queued tick whatever tick the caller names, since OnConfirmed has already
// put them in order. False means either nothing is waiting or the bytes did not decode, which also
// ends the link.
bool RelayClient::Poll(int /*client*/, std::int32_t /*clientTick*/, TickInput& out) {
  if (confirmed_.empty()) return false;
  std::optional<Message> message = Decode(confirmed_.front());
  confirmed_.pop_front();
  auto* confirmed = message ? std::get_if<Confirmed>(&*message) : nullptr;
  if (confirmed == nullptr) {
    End(DisconnectCause::kProtocolError);
    return false;
  }
  out = confirmed->input;
  return true;
}

// Reading the request clears it, so each one is reported once; several that arrive before the call
// count as one.
bool RelayClient::TakeSnapshotRequest(int /*client*/) { return std::exchange(snapshotRequested_, false); }

void RelayClient::SendSnapshot(int /*client*/, std::int32_t tick, std::span<const std::uint8_t> snapshot) {
  if (state_ != RelayClientState::kInRoom) return;
  SendMessage(Snapshot{tick, {snapshot.begin(), snapshot.end()}});
}

}  // namespace simfw::relay

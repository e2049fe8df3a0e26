/*
 * Routes decoded client messages to handlers that change connections and rooms, then pushes
 * replies and newly confirmed ticks through the outbox. A message enters at Receive, may wait in
 * the delay queue until Update, and reaches Handle, which picks the handler by message type.
 * Handlers that may have advanced a room finish with Stream, which brings its members up to the
 * confirmed tick. Nothing is erased in the middle of a handler: Doom marks a connection, and
 * DropDoomed removes it once Receive, Closed or Update has finished its work. That lets handlers
 * hold references to connections and rooms.
 */
#include "platform/simfw/relay/RelayHub.h"

#include <algorithm>
#include <random>

#include <spdlog/spdlog.h>

namespace simfw::relay {

struct RelayHub::Room {
  // The first join request fixes the player count, first tick and settings; the same fields in
  // later requests are not compared with them.
  Room(const JoinRoom& request, std::uint64_t match, const RelayHubConfig& config)
      : region(request.region),
        name(request.room),
        match(match),
        settings(request.settings),
        firstTick(request.firstTick),
        core({.playerCount = request.roomPlayers,
              .firstTick = request.firstTick,
              .windowTicks = config.windowTicks,
              .historyTicks = config.historyTicks}) {}

  // Region and name repeat the key in rooms_, so Drop can erase the room from a Room pointer
  // alone.
  std::string region;
  std::string name;
  // Compared with keptMatch on a late join, so a snapshot from an earlier room of the same name is
  // not accepted.
  std::uint64_t match;
  std::vector<std::uint8_t> settings;
  std::int32_t firstTick;
  RelayRoom core;
  bool started = false;
  std::vector<int> members;       // connections, in join order
  int provider = -1;              // asked for a snapshot that has not come yet
  // One-entry cache used by Stream. The -1 start matches no streamed tick, because the first one
  // sent is firstTick + 1 and firstTick is at least 0.
  std::int32_t encodedTick = -1;  // the confirmed tick in `encoded`
  std::vector<std::uint8_t> encoded;
};

namespace {

// SplitMix64: the loss draws, reproducible from the seed.
std::uint64_t NextRandom(std::uint64_t& state) noexcept {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

RelayHub::RelayHub(const RelayHubConfig& config, RelayHubOutbox& outbox)
    : config_(config), outbox_(outbox), lossState_(config.conditions.seed) {
  // Match ids differ between relay runs, so a snapshot kept from another run never passes for one
  // of this run's matches.
  std::random_device random;
  // Two 32-bit draws fill the upper and lower halves. Each new room then takes the next number, so
  // ids within one run differ too.
  nextMatch_ = (std::uint64_t{random()} << 32) ^ random();
}

// Defined here because destroying rooms_ needs the complete Room type, which the header only
// declares.
RelayHub::~RelayHub() = default;

// The order of the tests matters for reproducibility: a random number is drawn only when loss is
// on and the message is droppable, so other traffic does not shift the sequence. With lossPercent
// 25, draws whose remainder is 0 to 24 lose the message.
bool RelayHub::Lose(std::span<const std::uint8_t> body) noexcept {
  return config_.conditions.lossPercent > 0 && IsDroppable(body) &&
         NextRandom(lossState_) % 100 < static_cast<std::uint64_t>(config_.conditions.lossPercent);
}

void RelayHub::Open(int connection, std::int64_t now) {
  now_ = now;
  connections_[connection].lastHeard = now;
}

void RelayHub::Receive(int connection, std::span<const std::uint8_t> body, std::int64_t now) {
  now_ = now;
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  // Set before the loss and delay steps, so a message dropped by the injected conditions still
  // counts as a sign of life.
  found->second.lastHeard = now;
  if (Lose(body)) return;
  if (config_.conditions.delayMicros > 0) {
    // The bytes are copied because the span belongs to the caller and may be gone when the message
    // falls due.
    delayed_.push_back(
        Delayed{now + config_.conditions.delayMicros, connection, true, {body.begin(), body.end()}});
    return;
  }
  Handle(connection, body, now);
  DropDoomed();
}

void RelayHub::Closed(int connection) {
  Doom(connection, "closed its connection");
  DropDoomed();
}

void RelayHub::Update(std::int64_t now) {
  now_ = now;
  while (!delayed_.empty() && delayed_.front().due <= now) {
    // Taken out of the queue before handling, since a handler can append delayed replies to the
    // same queue. Those fall due a full delay later, so this loop does not reach them.
    Delayed message = std::move(delayed_.front());
    delayed_.pop_front();
    // The connection may have been dropped while its message waited, in either direction.
    if (!connections_.contains(message.connection)) continue;
    if (message.inbound) {
      Handle(message.connection, message.body, now);
    } else {
      outbox_.Send(message.connection, message.body);
    }
  }
  std::vector<int> silent;
  for (const auto& [id, connection] : connections_) {
    if (now - connection.lastHeard > config_.dropAfterMicros) silent.push_back(id);
  }
  for (int id : silent) Doom(id, "was silent too long");
  DropDoomed();
}

// The extra microsecond matches the strict comparison in Update: heard at 1,000,000 with a drop
// time of 5,000,000, a connection is dropped from 6,000,001 on. Without connections or delayed
// messages the result is one drop time after the last call.
std::int64_t RelayHub::NextWake() const noexcept {
  std::int64_t wake = now_ + config_.dropAfterMicros;
  for (const auto& [id, connection] : connections_)
    wake = std::min(wake, connection.lastHeard + config_.dropAfterMicros + 1);
  if (!delayed_.empty()) wake = std::min(wake, delayed_.front().due);
  return wake;
}

void RelayHub::Deliver(int connection, std::span<const std::uint8_t> body, std::int64_t now) {
  if (Lose(body)) return;
  if (config_.conditions.delayMicros > 0) {
    delayed_.push_back(
        Delayed{now + config_.conditions.delayMicros, connection, false, {body.begin(), body.end()}});
    return;
  }
  outbox_.Send(connection, body);
}

// Encodes into the shared scratch buffer, which the next Send overwrites; Deliver therefore copies
// the bytes when it has to hold them back.
void RelayHub::Send(int connection, const Message& message) {
  body_.clear();
  Encode(message, body_);
  Deliver(connection, body_, now_);
}

void RelayHub::Refuse(int connection, RefusalReason reason, const std::string& text) {
  spdlog::warn("relay: connection {} refused: {}", connection, text);
  Send(connection, Refused{reason, text});
  Doom(connection, "was refused");
}

// Repeated calls keep the first reason. The text is stored as a bare pointer, so pass a string
// literal or something else that outlives DropDoomed.
void RelayHub::Doom(int connection, const char* why) {
  const auto found = connections_.find(connection);
  if (found == connections_.end() || found->second.doomed) return;
  found->second.doomed = true;
  doomed_.emplace_back(connection, why);
}

void RelayHub::DropDoomed() {
  // Dropping one can doom others (a room whose state nobody has left); those go in the same pass.
  for (std::size_t i = 0; i < doomed_.size(); ++i) Drop(doomed_[i].first, doomed_[i].second);
  doomed_.clear();
}

void RelayHub::Handle(int connection, std::span<const std::uint8_t> body, std::int64_t now) {
  now_ = now;
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  // Stays valid through the handler, since map references survive insertions and erasing waits for
  // DropDoomed.
  Connection& c = found->second;
  std::optional<Message> message = Decode(body);
  if (!message) {
    Refuse(connection, RefusalReason::kBadRequest, "a malformed message");
    return;
  }
  if (!c.greeted && !std::holds_alternative<Hello>(*message)) {
    Refuse(connection, RefusalReason::kBadRequest, "the first message must be Hello");
    return;
  }
  if (auto* m = std::get_if<Hello>(&*message)) {
    OnHello(connection, c, *m);
  } else if (auto* m = std::get_if<JoinRoom>(&*message)) {
    OnJoin(connection, c, *m);
  } else if (auto* m = std::get_if<TickData>(&*message)) {
    OnTickData(connection, c, *m);
  } else if (auto* m = std::get_if<Snapshot>(&*message)) {
    OnSnapshot(connection, c, *m);
  } else if (auto* m = std::get_if<Resend>(&*message)) {
    OnResend(c, *m);
  } else if (auto* m = std::get_if<Ping>(&*message)) {
    Send(connection, Pong{m->nonce});
  } else if (std::holds_alternative<Leave>(*message)) {
    Doom(connection, "left");
  } else {
    Refuse(connection, RefusalReason::kBadRequest, "a message only the relay sends");
  }
}

void RelayHub::OnHello(int connection, Connection& c, const Hello& m) {
  if (m.version != kProtocolVersion) {
    Refuse(connection, RefusalReason::kVersion,
           "protocol version " + std::to_string(m.version) + ", this relay speaks " +
               std::to_string(kProtocolVersion));
    return;
  }
  c.greeted = true;
  Send(connection, Welcome{});
}

void RelayHub::OnJoin(int connection, Connection& c, const JoinRoom& m) {
  if (c.room != nullptr || m.room.empty() || m.firstTick < 0) {
    Refuse(connection, RefusalReason::kBadRequest,
           c.room != nullptr ? "already in a room" : "no room name or a bad first tick");
    return;
  }
  // Creates an empty entry when the room is new, which is filled at once so that the checks below
  // can treat new and existing rooms alike.
  auto& slot = rooms_[{m.region, m.room}];
  if (!slot) {
    slot = std::make_unique<Room>(m, nextMatch_++, config_);
    spdlog::info("relay: room '{}' of region '{}' opened for {} players", m.room, m.region, m.roomPlayers);
  }
  Room& room = *slot;
  // A room made for a refused request is not kept.
  auto refuse = [&](RefusalReason reason, const std::string& text) {
    // This may destroy the room, so callers must return right after and not touch it again.
    if (room.members.empty()) rooms_.erase({m.region, m.room});
    Refuse(connection, reason, text);
  };
  if (room.core.FreeSlotCount() < m.localPlayers) {
    refuse(RefusalReason::kRoomFull,
           "room '" + m.room + "' has no " + std::to_string(m.localPlayers) + " free slots");
    return;
  }
  std::vector<int> slots = m.wantedSlots;
  // The wish is granted whole or not at all. In a room of 4 where slot 0 is owned, two players
  // wanting 0 and 2 get the lowest free slots, 1 and 2.
  const bool wantedFree = static_cast<int>(slots.size()) == m.localPlayers &&
                          std::all_of(slots.begin(), slots.end(), [&room](int s) {
                            return s < room.core.PlayerCount() && room.core.OwnerOf(s) < 0;
                          });
  if (!wantedFree) {
    slots.clear();
    for (int s = 0; s < room.core.PlayerCount() && static_cast<int>(slots.size()) < m.localPlayers; ++s) {
      if (room.core.OwnerOf(s) < 0) slots.push_back(s);
    }
  }
  std::sort(slots.begin(), slots.end());
  // Duplicates pass the test above but shrink the list here: two players wanting 3 and 3 end up
  // with one slot, and the size check below refuses them.
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  const std::int32_t confirmed = room.core.ConfirmedTick();
  // With tick 100 confirmed and a lead of 10, a late joiner takes part from tick 111. Before the
  // start it is the first tick to be confirmed.
  const std::int32_t liveTick = room.started ? confirmed + 1 + config_.joinLeadTicks : room.firstTick + 1;
  if (static_cast<int>(slots.size()) != m.localPlayers || !room.core.Claim(connection, slots, liveTick)) {
    refuse(RefusalReason::kBadRequest, "the wanted slots cannot be given");
    return;
  }
  c.room = &room;
  room.members.push_back(connection);

  RelayStart start = RelayStart::kFresh;
  if (room.started) {
    // A kept snapshot works when the tick after it is still in the history. If the oldest kept
    // tick is 201, a snapshot of 200 is enough, while 199 would leave a gap.
    const bool kept =
        m.keptMatch == room.match && m.keptTick >= room.core.OldestKept() - 1 && m.keptTick <= confirmed;
    start = kept ? RelayStart::kFromKept : RelayStart::kSnapshotFollows;
    // For a joiner that awaits a snapshot this is a placeholder: Stream skips it until OnSnapshot
    // sets the real tick.
    c.sentThrough = kept ? m.keptTick : confirmed;
    c.awaitingSnapshot = !kept;
  }
  spdlog::info("relay: connection {} joined room '{}' with slots [{}] from tick {}", connection, room.name,
               fmt::join(slots, ", "), liveTick);
  // Sent before Started, SnapshotRequest and any confirmed tick, so the joiner knows its room and
  // slots first.
  Send(connection, Joined{room.match, slots, static_cast<std::uint8_t>(room.core.PlayerCount()),
                          room.firstTick, room.settings, start, liveTick});
  if (!room.started && room.core.FreeSlotCount() == 0) {
    room.started = true;
    spdlog::info("relay: room '{}' is full; the match starts", room.name);
    for (int member : room.members) {
      connections_[member].sentThrough = room.firstTick;
      Send(member, Started{});
    }
  }
  if (c.awaitingSnapshot) RequestSnapshot(room);
  Stream(room);
}

void RelayHub::OnTickData(int connection, Connection& c, const TickData& m) {
  if (c.room == nullptr || !c.room->started) {
    spdlog::warn("relay: connection {} sent tick {} outside a running match", connection, m.tick);
    return;
  }
  // Only an accepted submission can complete a tick here, so other results cause no streaming.
  if (c.room->core.Submit(connection, m.slot, m.tick, m.data) == RelaySubmit::kAccepted) Stream(*c.room);
}

void RelayHub::OnSnapshot(int connection, Connection& c, Snapshot& m) {
  Room* room = c.room;
  if (room == nullptr || room->provider != connection) {
    spdlog::warn("relay: connection {} sent a snapshot nobody asked for", connection);
    return;
  }
  // Cleared before the checks, because RequestSnapshot does nothing while a provider is set.
  room->provider = -1;
  if (m.tick < room->core.OldestKept() - 1 || m.tick > room->core.ConfirmedTick()) {
    spdlog::warn("relay: the snapshot of tick {} is outside the kept ticks; asking again", m.tick);
    RequestSnapshot(*room);
    return;
  }
  SnapshotData data{m.tick, std::move(m.bytes)};
  // One snapshot serves everyone waiting, including clients that joined after it was requested.
  // Each then continues from the tick following it.
  for (int member : room->members) {
    Connection& joiner = connections_[member];
    if (!joiner.awaitingSnapshot) continue;
    joiner.awaitingSnapshot = false;
    joiner.sentThrough = m.tick;
    Send(member, data);
  }
  Stream(*room);
}

void RelayHub::OnResend(Connection& c, const Resend& m) {
  if (c.room == nullptr || !c.room->started || c.awaitingSnapshot) return;
  // Moves the position back but not forward. With 120 sent, a request from 115 gives 114 and
  // resends from there, while a request from 130 leaves 120.
  c.sentThrough = std::min(c.sentThrough, m.fromTick - 1);
  Stream(*c.room);
}

// Keeps at most one request open per room. The provider is the earliest joiner that is neither
// waiting for a snapshot itself nor about to be dropped.
void RelayHub::RequestSnapshot(Room& room) {
  if (room.provider >= 0) return;
  for (int member : room.members) {
    const Connection& c = connections_[member];
    if (c.awaitingSnapshot || c.doomed) continue;
    room.provider = member;
    Send(member, SnapshotRequest{});
    return;
  }
  // Nobody left who has the match's state: the joiners cannot start.
  for (int member : room.members)
    Refuse(member, RefusalReason::kBadRequest, "nobody in the match can give its state");
}

void RelayHub::Stream(Room& room) {
  if (!room.started) return;
  const std::int32_t confirmed = room.core.ConfirmedTick();
  for (int member : room.members) {
    Connection& c = connections_[member];
    if (c.awaitingSnapshot || c.doomed) continue;
    while (c.sentThrough < confirmed) {
      const std::int32_t tick = c.sentThrough + 1;
      const TickInput* input = room.core.Confirmed(tick);
      if (input == nullptr) {
        Doom(member, "fell behind the kept ticks");
        break;
      }
      // Members in step share one encoding: if three members need tick 42, the first encodes it
      // and the others reuse it. A member catching up replaces the cached tick as it goes.
      if (room.encodedTick != tick) {
        room.encoded.clear();
        Encode(Confirmed{*input}, room.encoded);
        room.encodedTick = tick;
      }
      Deliver(member, room.encoded, now_);
      // Advances even if the injected loss dropped the message; the client gets that tick again by
      // sending Resend.
      c.sentThrough = tick;
    }
  }
}

void RelayHub::Drop(int connection, const char* why) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  // Read before the erase below, which destroys the Connection holding it.
  Room* room = found->second.room;
  connections_.erase(found);
  outbox_.Close(connection);
  if (room == nullptr) return;
  spdlog::info("relay: connection {} {}; its slots in room '{}' are released", connection, why, room->name);
  std::erase(room->members, connection);
  room->core.Release(connection);
  if (room->members.empty()) {
    spdlog::info("relay: room '{}' of region '{}' closed", room->name, room->region);
    rooms_.erase({room->region, room->name});
    return;
  }
  // The leaver can no longer answer, so the request passes to another member. It has already been
  // removed from members and cannot be picked again.
  if (room->provider == connection) {
    room->provider = -1;
    RequestSnapshot(*room);
  }
  // Releasing the slots may have let waiting ticks confirm without a new submission.
  Stream(*room);
}

}  // namespace simfw::relay

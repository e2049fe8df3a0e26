/*
 * Moves between the screens from a single Update per frame: while connecting it polls the relay
 * client and sends the join, and in game it polls the client and then advances the runner.
 * Disconnect and Leave only end the client; the screen change and the listener call follow in the
 * next Update, which finds the client ended. The client spans both screens, and the game holds on
 * to it, so the game is always torn down first. A frame kept from a lost match is the one piece of
 * match state that outlives a client, until it expires or the next match start uses it up.
 */
#include "platform/simfw/relay/ConnectionScreens.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/FrameSnapshot.h"
#include "platform/simfw/relay/TcpRelayTransport.h"

namespace simfw::relay {

const char* ToString(ConnectionScreen screen) noexcept {
  switch (screen) {
    case ConnectionScreen::kRoom:
      return "room";
    case ConnectionScreen::kConnect:
      return "connect";
    case ConnectionScreen::kConnecting:
      return "connecting";
    case ConnectionScreen::kInGame:
      return "in game";
  }
  return "unknown";
}

ConnectionScreens::ConnectionScreens(ConnectionSettings settings, ConnectionScreenListener& listener)
    : settings_(std::move(settings)), listener_(listener) {
  // Connect and Update call both functions without checking them, so empty ones are filled in
  // here.
  if (!settings_.transport) settings_.transport = [] { return std::make_unique<TcpRelayTransport>(); };
  if (!settings_.clock) {
    settings_.clock = [] {
      return std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
}

ConnectionScreens::~ConnectionScreens() { ShutDown(); }

// Only the connect screen gives way to the room screen. While connecting or in game, the refusal
// text is cleared and the screen stays.
void ConnectionScreens::ResumeRoom() {
  refusal_.clear();
  if (screen_ == ConnectionScreen::kConnect) screen_ = ConnectionScreen::kRoom;
}

bool ConnectionScreens::Connect(int regionIndex) {
  if (screen_ == ConnectionScreen::kConnecting || screen_ == ConnectionScreen::kInGame) {
    spdlog::error("connection screens: connect while {}", ToString(screen_));
    return false;
  }
  if (regionIndex < 0 || static_cast<std::size_t>(regionIndex) >= settings_.regions.size()) {
    spdlog::error("connection screens: region {} is not one of the {} regions", regionIndex,
                  settings_.regions.size());
    return false;
  }
  region_ = regionIndex;
  // Each client sends its own join; a flag left over from the previous one would leave the new
  // client connected but never in a room.
  joinSent_ = false;
  client_ = std::make_unique<RelayClient>(settings_.transport(), settings_.client);
  // Uses the same clock as Update, because the client measures its connect timeout as the
  // difference between the two.
  client_->Connect(settings_.regions[static_cast<std::size_t>(regionIndex)].endpoint, settings_.clock());
  screen_ = ConnectionScreen::kConnecting;
  return true;
}

void ConnectionScreens::Disconnect() {
  if (client_) client_->Disconnect(DisconnectCause::kClientRequested);
}

void ConnectionScreens::Leave() {
  if (screen_ != ConnectionScreen::kInGame) {
    spdlog::error("connection screens: leave while {}", ToString(screen_));
    return;
  }
  client_->Disconnect(DisconnectCause::kClientRequested);
}

void ConnectionScreens::Update(std::int64_t elapsedMicros) {
  const std::int64_t now = settings_.clock();
  // Dropped before the screens are stepped, so an expired frame is not offered in a join. A link
  // lost at 5,000,000 with the default keep time expires at 25,000,000.
  if (kept_ && now >= kept_->until) kept_.reset();
  if (screen_ == ConnectionScreen::kConnecting) UpdateConnecting(now);
  // Not an else: a match started by the step above gets its first advance in this same call.
  if (screen_ == ConnectionScreen::kInGame) UpdateInGame(now, elapsedMicros);
}

void ConnectionScreens::UpdateConnecting(std::int64_t now) {
  client_->Update(now);
  if (client_->State() == RelayClientState::kEnded) {
    // Cause and text are copied out because the client is gone before the listener hears of it.
    const DisconnectCause cause = client_->Cause();
    refusal_ = client_->RefusalText();
    client_.reset();
    screen_ = ConnectionScreen::kConnect;
    // Nothing may touch client_ after this call, since a listener that connects again has already
    // put a new client there.
    if (cause != DisconnectCause::kClientRequested) listener_.OnConnectDropped(cause);
    return;
  }
  if (client_->State() == RelayClientState::kConnected && !joinSent_) {
    // Stored for the whole connection: a frame kept later is filed under this name and matched
    // against it on a rejoin.
    room_ = listener_.RoomName();
    JoinRoom request{.region = settings_.regions[static_cast<std::size_t>(region_)].name,
                     .room = room_,
                     .localPlayers = static_cast<std::uint8_t>(settings_.localPlayers),
                     .roomPlayers = static_cast<std::uint8_t>(settings_.roomPlayers),
                     .firstTick = settings_.firstTick,
                     .settings = settings_.roomSettings,
                     .wantedSlots = settings_.wantedSlots};
    if (kept_ && kept_->region == region_ && kept_->room == room_) {
      request.keptMatch = kept_->match;
      request.keptTick = kept_->tick;
    }
    client_->JoinRoom(request);
    joinSent_ = true;
  }
  if (client_->ReadyToStart() && !StartMatch()) {
    // The game goes before the client it talks through is disconnected. The next Update then finds
    // the client ended and shows the connect screen.
    ShutDown();
    client_->Disconnect(DisconnectCause::kClientRequested);  // the join is given up, quietly
  }
}

// Needs a client that is ReadyToStart, which guarantees that Room has a value. On false the screen
// is still, or again, the connecting one.
bool ConnectionScreens::StartMatch() {
  const Joined& room = *client_->Room();
  std::optional<SimMatchSetup> setup = listener_.MakeMatch(room.settings, room.roomPlayers);
  if (!setup) {
    spdlog::error("connection screens: room '{}' has settings no match is made of; join given up", room_);
    return false;
  }
  // Both sides must count from the same tick: a room starting at tick 8 needs a rollback window of
  // exactly 8.
  if (setup->config.playerCount != room.roomPlayers || setup->config.rollbackWindow != room.firstTick) {
    spdlog::error(
        "connection screens: the match of room '{}' is for {} players from tick {}; the room has {} from {}",
        room_, setup->config.playerCount, setup->config.rollbackWindow, room.roomPlayers, room.firstTick);
    return false;
  }
  game_ = std::make_unique<SimGame>(setup->config, std::move(setup->definition), *client_, room.slots);
  runner_ = std::make_unique<SimRunner>(*game_);
  screen_ = ConnectionScreen::kInGame;
  bool started = true;
  switch (room.start) {
    case RelayStart::kFresh:
      game_->Start();
      break;
    case RelayStart::kSnapshotFollows:
      started = game_->StartFromSnapshot(client_->StartSnapshot(), room.liveTick);
      break;
    case RelayStart::kFromKept:
      // The kept frame may have expired between the join that offered it and the relay's answer;
      // the start then fails and the join is given up.
      started = kept_ && game_->StartFromSnapshot(kept_->bytes, room.liveTick);
      break;
  }
  // Has to wait until after the switch, which may read its bytes. It is dropped even when the
  // start failed.
  kept_.reset();
  if (started) return true;
  // Back to connecting, so the caller's disconnect is handled as an abandoned join and not
  // reported as leaving a room.
  screen_ = ConnectionScreen::kConnecting;
  return false;
}

void ConnectionScreens::UpdateInGame(std::int64_t now, std::int64_t elapsedMicros) {
  // The client goes first so that ticks confirmed by now are queued before the runner advances.
  client_->Update(now);
  if (client_->State() != RelayClientState::kEnded) {
    runner_->Advance(elapsedMicros);
    return;
  }
  const DisconnectCause cause = client_->Cause();
  refusal_ = client_->RefusalText();
  if (cause == DisconnectCause::kClientRequested) {
    // The screen is still in game during this call and OnLinkLost, so a Connect made from inside
    // either is refused; the listener has to wait until Update returns.
    listener_.OnLeftRoom();
  } else {
    KeptSnapshot kept{region_,
                      room_,
                      client_->Room()->match,
                      game_->VerifiedTick(),
                      {},
                      now + settings_.keptSnapshotMicros};
    // The frame belongs to the game, so it must be written out before ShutDown destroys it.
    WriteSnapshot(game_->VerifiedFrame(), kept.bytes);
    kept_ = std::move(kept);
    listener_.OnLinkLost(cause);
  }
  ShutDown();
  client_.reset();
  screen_ = ConnectionScreen::kConnect;
}

// The runner refers to the game and so goes first. Calling this with nothing running does nothing,
// and the client and screen are left to the caller.
void ConnectionScreens::ShutDown() {
  runner_.reset();
  game_.reset();
}

}  // namespace simfw::relay

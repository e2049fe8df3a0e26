/*
 * Drives a relay client and a toy match together from one call per frame. Tick updates the client,
 * builds the game once the room may start, fresh or from a snapshot, and steps it. The game calls
 * back into the peer, which answers a start or resync with player data and stores verified
 * checksums. Compare then matches two peers' checksums by tick.
 */
#include "platform/simfw/relay/testing/RelayTestPeer.h"

namespace simfw::relay {

using namespace simfw::toy;

JoinRoom ToyRoom(int players, int local, std::vector<int> wanted) {
  return JoinRoom{.region = "local",
                  .room = "toy",
                  .localPlayers = static_cast<std::uint8_t>(local),
                  .roomPlayers = static_cast<std::uint8_t>(players),
                  .firstTick = ToyConfig(players).rollbackWindow,
                  .settings = {},
                  .wantedSlots = std::move(wanted)};
}

RelayTestPeer::RelayTestPeer(std::unique_ptr<RelayTransport> transport, const RelayClientConfig& config)
    : client_(std::move(transport), config) {}

RelayTestPeer::~RelayTestPeer() {
  // checksums_ is destroyed before game_, so the peer unhooks itself first; a callback during the
  // game's teardown would otherwise write to a dead map.
  if (game_) game_->RemoveListener(this);
}

void RelayTestPeer::Connect(const RelayEndpoint& endpoint, std::int64_t now, const JoinRoom& request) {
  client_.Connect(endpoint, now);
  client_.JoinRoom(request);
}

void RelayTestPeer::Tick(std::int64_t now) {
  client_.Update(now);
  if (!game_ && client_.ReadyToStart()) {
    const Joined& room = *client_.Room();
    game_ = std::make_unique<SimGame>(ToyConfig(room.roomPlayers), MakeToyGame(&assets_.database), client_,
                                      room.slots);
    // Listener, repeat policy and input poll are hooked up before the start, so the first
    // callbacks already find them.
    game_->AddListener(this);
    game_->Callbacks().SetRepeatPolicy<ToyInput>(&ToyHeldInput);
    game_->Callbacks().Subscribe(this, [](InputPollCallback& poll) { ToyPoll(17, poll); });
    if (room.start == RelayStart::kFresh) {
      game_->Start();
    } else {
      game_->StartFromSnapshot(client_.StartSnapshot(), room.liveTick);
    }
  }
  if (game_) game_->Step();
}

void RelayTestPeer::OnGameStart(SimGame& game) {
  for (int slot : game.GetLocalPlayers()) game.SendPlayerData(slot, ToyPlayerData{1 + slot % 2, 1000 + slot});
}

void RelayTestPeer::OnGameResync(SimGame& game) {
  resynced_ = true;
  OnGameStart(game);
}

void RelayTestPeer::OnTickVerified(SimGame& /*game*/, const Frame& frame) {
  checksums_[frame.Tick()] = frame.Checksum();
}

// With no tick in common, differing is 0 as well, so callers must also check common.
Agreement Compare(const RelayTestPeer& a, const RelayTestPeer& b) {
  Agreement agreement;
  for (const auto& [tick, checksum] : a.Checksums()) {
    const auto found = b.Checksums().find(tick);
    if (found == b.Checksums().end()) continue;
    ++agreement.common;
    agreement.differing += found->second != checksum ? 1 : 0;
  }
  return agreement;
}

}  // namespace simfw::relay

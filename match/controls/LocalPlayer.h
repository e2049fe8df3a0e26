#pragma once
// What the match controls ask about the local player: whether a simulation player slot is one this
// client controls (the running game's), the identity the scripts filled in (LocalDataManager; zero
// and None while there is none), and whether the ball holder the simulation reports is this player.
// Main thread only.
#include <cstdint>

#include "match/LocalDataManager.h"
#include "platform/simfw/frame/PlayerSlot.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/io/Events.h"

namespace Match {

[[nodiscard]] inline bool IsLocalPlayerSlot(simfw::PlayerSlot slot) noexcept {
  simfw::SimRunner* runner = simfw::SimRunner::Default();
  return runner != nullptr && runner->Game().PlayerIsLocal(slot);
}

[[nodiscard]] inline std::int32_t LocalPlayerId() noexcept {
  const LocalDataManager* data = LocalDataManager::instance();
  return data != nullptr ? data->playerId : 0;
}

[[nodiscard]] inline Sim::TeamFlag LocalTeam() noexcept {
  const LocalDataManager* data = LocalDataManager::instance();
  return data != nullptr ? data->teamFlag : Sim::TeamFlag::None;
}

// A free ball (team 0, player 0) is nobody's, even before the local player id is known.
[[nodiscard]] inline bool HeldByLocalPlayer(const Sim::EventFootBallRight& e) noexcept {
  return e.teamFlag != 0 && e.playerId == LocalPlayerId();
}

}  // namespace Match

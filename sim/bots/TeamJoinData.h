#pragma once
// Join data that splits the slots of a headless match into a red and a blue team.
#include "sim/io/RuntimePlayer.h"

namespace Sim::Bots {

// Slots 0 .. players/2 - 1 play for red with team indices 1, 2, ..., the rest for blue likewise;
// playerId 1000 + slot.
[[nodiscard]] RuntimePlayer JoinDataFor(int slot, int players);
// The same for `redPlayers` red slots first, then the blue ones.
[[nodiscard]] RuntimePlayer JoinDataForTeams(int slot, int redPlayers);

}  // namespace Sim::Bots

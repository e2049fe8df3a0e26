/*
 * Builds join data from a slot number and a red count: slots below the count join red, the rest
 * blue.
 */
#include "sim/bots/TeamJoinData.h"

namespace Sim::Bots {

// Halves round up for red: 5 players make 3 red, 2 blue.
RuntimePlayer JoinDataFor(int slot, int players) { return JoinDataForTeams(slot, (players + 1) / 2); }

RuntimePlayer JoinDataForTeams(int slot, int redPlayers) {
  RuntimePlayer player;
  player.teamFlag = slot < redPlayers ? TeamFlag::RedTeam : TeamFlag::BlueTeam;
  player.teamIndex = (slot < redPlayers ? slot : slot - redPlayers) + 1;
  player.playerId = 1000 + slot;
  player.roleTypeEnum = RoleTypeEnum::Kestrovan;
  player.roleStandPositionEnum = static_cast<RoleStandPositionEnum>(1 + (player.teamIndex - 1) % 3);
  return player;
}

}  // namespace Sim::Bots

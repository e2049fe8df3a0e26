#pragma once
// The local player's controls in a headless match driven by pointer events: in the current engine's
// scene, the battle hub and the match event bridge (LocalDataManager) with the identity of `slot`,
// and the fight panel with its input polling (the running game's InputPollCallback). The scripts'
// match panel functions that the bridge and the panel call are answered by no-op stand-ins in the
// current script state, so the headless client logs no missing functions. Make the game the running
// one (a SimRunner) first. Main thread only.
#include "match/controls/FightCtrl.h"

namespace app {

Match::FightCtrl* BuildPointerControls(int slot, int redPlayers);

}  // namespace app

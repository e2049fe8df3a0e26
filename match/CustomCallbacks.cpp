/*
 * Turns the session's hooks into script calls and player data for the simulation. Start and rejoin
 * both go through Handle, which acts at once or, while the session is paused, stores the hook and
 * its game. Update then polls each frame and passes the stored hook back to Handle.
 */
#include "match/CustomCallbacks.h"

#include <spdlog/spdlog.h>

#include "match/LocalDataManager.h"
#include "match/ScriptCall.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/simfw/session/SimRunner.h"

namespace Match {

// Read when the data is sent, so a start held back by a pause sends the values of that later
// moment.
Sim::RuntimePlayer CustomCallbacks::JoinData(bool gameResync) {
  Sim::RuntimePlayer player;
  if (const LocalDataManager* data = LocalDataManager::instance()) {
    player.teamFlag = data->teamFlag;
    player.teamIndex = data->teamIndex;
    player.playerId = data->playerId;
    player.roleTypeEnum = data->roleTypeEnum;
    player.roleStandPositionEnum = data->roleStandPositionEnum;
    player.formation = data->formation;
  }
  player.gameResync = simfw::SimBool::From(gameResync);
  return player;
}

void CustomCallbacks::OnGameStart(simfw::SimGame& game) { Handle(game, Pending::kStart); }

void CustomCallbacks::OnGameResync(simfw::SimGame& game) { Handle(game, Pending::kResync); }

void CustomCallbacks::OnSceneLoadDone(simfw::SimGame& /*game*/) {
  (void)CallScript("UIJoinGameCtrl", "Close");
  if (LocalDataManager* data = LocalDataManager::instance()) data->GameSceneLoadDone();
}

void CustomCallbacks::Handle(simfw::SimGame& game, Pending hook) {
  if (game.Session().IsPaused()) {
    pending_ = hook;
    pendingGame_ = &game;
    return;
  }
  // Cleared before the scripts are called, so the next Update does not handle the same hook again.
  pending_ = Pending::kNone;
  pendingGame_ = nullptr;
  const bool resync = hook == Pending::kResync;
  (void)CallScript("PVPRoleManager", resync ? "GameResync" : "GameStart");
  if (!resync) Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_GameStart);
  for (const int slot : game.GetLocalPlayers()) {
    if (!resync) spdlog::info("玩家加入房间: {}", slot);
    (void)game.SendPlayerData(slot, JoinData(resync));
  }
}

void CustomCallbacks::Update() {
  if (pending_ == Pending::kNone) return;
  simfw::SimRunner* runner = simfw::SimRunner::Default();
  // The stored game may already be destroyed, so only its address is compared and the live game is
  // taken from the runner.
  if (runner == nullptr || &runner->Game() != pendingGame_) {
    pending_ = Pending::kNone;  // that game is over
    pendingGame_ = nullptr;
    return;
  }
  // The hook is passed by value, so Handle can reset pending_ and still know which kind it is
  // handling.
  if (!runner->Game().Session().IsPaused()) Handle(runner->Game(), pending_);
}

}  // namespace Match

#pragma once
// The battle scene's listener of the match's life-cycle hooks: on the start of the match it tells
// the scripts, raises GameDispatcher 10011 and sends the join data of every slot this client
// controls; on a rejoin of a running match it sends the same data marked as a rejoin; once the match
// scene is loaded it closes the scripts' waiting screen and shows the stand-position lines. The join
// data come from LocalDataManager::instance(), which the scripts fill before the match.
//
// A start or rejoin that arrives while the session is paused is kept and handled at the first frame
// update that finds the same game running and unpaused (a later hook of another kind replaces it).
// Main thread only.
#include "platform/simfw/scene/SimCallbackBehaviour.h"
#include "platform/simfw/session/SimGame.h"
#include "sim/io/RuntimePlayer.h"

namespace Match {

class CustomCallbacks : public simfw::SimCallbackBehaviour {
 public:
  void OnGameStart(simfw::SimGame& game) override;
  void OnGameResync(simfw::SimGame& game) override;
  void OnSceneLoadDone(simfw::SimGame& game) override;

  // What each local slot is sent: LocalDataManager's identity (zero without one).
  [[nodiscard]] static Sim::RuntimePlayer JoinData(bool gameResync);

 protected:
  void Update() override;

 private:
  enum class Pending { kNone, kStart, kResync };
  void Handle(simfw::SimGame& game, Pending hook);

  Pending pending_ = Pending::kNone;
  const simfw::SimGame* pendingGame_ = nullptr;  // compared only, never dereferenced
};

}  // namespace Match

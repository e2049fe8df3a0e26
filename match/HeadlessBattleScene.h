#pragma once
// The battle scene of a headless process that plays its own session (the headless match, a peer of
// a relay match): the event bridge holding the local player's identity, the model registry and the
// role and ball views of the running match (BattleEntityViews.h). It has no hub relay connection and
// no simulation callbacks, since such a process sends its own join data. The script functions it
// calls are the downloaded scripts'; kHeadlessBattleScripts stands in for those of the views and the
// bridge, keeping the last stamina report per player in HeadlessBattle.stamina and counting the
// local role's bindings in HeadlessBattle.mine. Needs a current engine (and, for the scripts, the
// script state with the match's classes); main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lua/ScriptBindingStep.h"

#include "match/services/MatchViewServices.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/session/SimGame.h"
#include "sim/io/RuntimePlayer.h"

namespace Match {

extern const std::string_view kHeadlessBattleScripts;

// The identity a player's join data give.
[[nodiscard]] LocalPlayerIdentity IdentityOf(const Sim::RuntimePlayer& player) noexcept;

class HeadlessBattleScene {
 public:
  // Registers the match's kinds, adds the shipped view templates and builds the scene's root.
  explicit HeadlessBattleScene(const LocalPlayerIdentity& local = {});
  ~HeadlessBattleScene();
  HeadlessBattleScene(const HeadlessBattleScene&) = delete;
  HeadlessBattleScene& operator=(const HeadlessBattleScene&) = delete;

  // The local player of the process, as its scripts would set it before the match.
  void SetLocalPlayer(const LocalPlayerIdentity& local);
  // The script state with the framework's and the match's classes and `more`, running
  // kHeadlessBattleScripts; false (logged) when it cannot start or they do not run.
  static bool StartScripts(std::vector<Corvane::ScriptBindingStep> more = {});

  struct Views {
    int roles = 0;       // role views
    int boundRoles = 0;  // of them bound to their model
    bool ball = false;   // the ball has its view
  };
  [[nodiscard]] Views Count() const;
  // Checks the views after a step of `game` (the running one): every view at its entity's place in
  // the newest frame, every role bound before this step with its model under its view and playing
  // the verified frame's state (where its machine holds it), the ball's view playing "Idle" or
  // "HoldBallWalk". Empty when they agree, else the first difference.
  [[nodiscard]] std::string FindBreach(const simfw::SimGame& game) const;

 private:
  engine::Ref<engine::GameObject> root_;
};

}  // namespace Match

#pragma once
// The presentation of the headless match: a scene of its own (an engine, the script layer with the
// framework's, the match's and the presentation's classes and the match's presentation scripts) in
// which the main camera follows the local player's role (slot 0) of the first session's verified
// frames with the follow camera, the match's cut-scenes play from their timelines: kick-off, goal
// (with the celebration title and a camera shake) and the winning team, whose tip closes the
// cut-scene through the scripts, and the battle scene shows the roles and the ball with their views
// (the first session must be the running game). The match screen's HUD (scores, clock, centre tip,
// attack tint) follows the match's events, and what it shows is kept after each kick-off, goal, half
// time and the game's end; the local role carries its aiming markers and shot area, which the fight
// panel's shoot pad drives when pointers play. One engine frame per verified tick. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/hud/MatchHud.h"

#include "match/services/MatchViewServices.h"
#include "platform/simfw/session/SimGame.h"

namespace app {

struct MatchStageState;

class MatchStage final : public simfw::SimCallbackListener {
 public:
  // `local`: the player of the first session.
  MatchStage(simfw::SimGame& game, const Match::LocalPlayerIdentity& local);
  ~MatchStage() override;
  MatchStage(const MatchStage&) = delete;
  MatchStage& operator=(const MatchStage&) = delete;

  void OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) override;
  // After the match: frames until the winning team's cut-scene has been closed (at most `seconds`).
  void Finish(float seconds = 10.0f);

  // One presentation frame on the current verified frame: views, camera, cut-scenes (also what the
  // benchmark measures).
  void Frame();

  struct Counts {
    int kickOffs = 0;
    int goals = 0;
    int wins = 0;
    int winClosed = 0;  // the scripts were told to close the winning team's cut-scene
  };
  [[nodiscard]] Counts CutScenes() const noexcept;

  // After a session step: whether the views agree with the match (the first breach is logged).
  bool CheckViews();
  struct ViewCounts {
    int roles = 0;       // role views
    int boundRoles = 0;  // of them bound to their models
    bool ball = false;   // the ball has its view
    int breaches = 0;    // CheckViews calls that found the views off the match
  };
  [[nodiscard]] ViewCounts Views() const;
  // What the HUD showed once the match's events of a moment had reached it.
  struct HudMoment {
    std::string what;  // "kick-off", "goal", "half time", "game over"
    Match::MatchHudState hud;
  };
  [[nodiscard]] const std::vector<HudMoment>& HudMoments() const noexcept;
  // Where the main camera is (world units).
  [[nodiscard]] float CameraX() const noexcept;
  [[nodiscard]] float CameraZ() const noexcept;

 private:
  simfw::SimGame& game_;
  std::unique_ptr<MatchStageState> state_;
};

}  // namespace app

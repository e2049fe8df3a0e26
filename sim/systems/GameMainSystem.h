#pragma once
// Match start and the per-tick match reports. OnInit checks the match's GameData, starts the
// match state (InitGame) and its timers and start-of-match scene (InitTimer). Update raises the
// per-tick reports of every tick (UpdateRoles, UpdateGameInfo), the free ball's rebound off roles
// (UpdateRoles) and, on verified ticks, the match phases: cut-scenes, kick-off countdown, goal
// pauses, halves and game over (UpdateTimer).
#include <optional>

#include "platform/fixed/SimFixed.h"
#include "platform/simfw/systems/SimSystem.h"
#include "sim/io/Signals.h"

namespace Sim {
struct GameData;
struct GameManager;
struct TimerManager;
}  // namespace Sim

namespace Sim::Custom::System {

class GameMainSystem final : public simfw::SimUpdateSystem,
                             public ISignalGameResync,
                             public ISignalActiveOpenBall {
 public:
  GameMainSystem() : SimUpdateSystem("Sim.Custom.System.GameMainSystem") {}

  void OnInit(simfw::Frame& frame) override;
  void Update(simfw::Frame& frame) override;
  void GameResync(simfw::Frame& /*frame*/) override {}
  // A kick during the kick-off countdown: the countdown ends and play starts at once.
  void ActiveOpenBall(simfw::Frame& frame) override;

 private:
  void InitGame(simfw::Frame& frame);
  void InitTimer(simfw::Frame& frame);
  // Each step below is given the match's singletons (the timers nullptr when the map carries none)
  // and its GameData; the first two run once the roster exists.
  // Per role, in one walk: the report of its state, and the free ball's bounce off it when it may not
  // pick the ball up.
  void UpdateRoles(simfw::Frame& frame, const GameManager& game, const GameData& data);
  // Both steps below raise the match clock's time left while the ball is in play (`clockLeft`, none
  // otherwise or without timers): the same value, worked out once.
  // The match reports after the roles': scores, clock and holder.
  void UpdateGameInfo(simfw::Frame& frame, const GameManager& game, std::optional<simfw::SimFixed> clockLeft);
  // Verified ticks: the phase changes driven by the match timers.
  void UpdateTimer(simfw::Frame& frame, GameManager& game, TimerManager* timers, const GameData& data,
                   std::optional<simfw::SimFixed> clockLeft);
};

}  // namespace Sim::Custom::System

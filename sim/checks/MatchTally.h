#pragma once
// A match in numbers, per team: goals, own goals, shots, completed passes, tackles won and the share
// of play in which the team held the ball. Tallied from the events the simulation raises on verified
// ticks (goals, shot counts, passes, tackle successes) and from the verified frames (who holds the
// ball); it adds nothing to the frame. Main thread only, as the event bus.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/record/Enums.h"

namespace simfw {
class Frame;
class SimEventBus;
}  // namespace simfw

namespace Sim::Checks {

struct TeamTally {
  int goals = 0;     // credited to the team, own goals of the other team included
  int ownGoals = 0;  // put into the team's own goal by its players
  int shots = 0;     // presses of the shoot button with the ball: shots and passes
  int passes = 0;    // the ball taken by a team-mate of its last holder
  int tacklesWon = 0;
  std::int64_t possessionTicks = 0;  // verified ticks of play in which one of its roles held the ball
};

struct MatchReport {
  TeamTally red;
  TeamTally blue;

  // 0..100, of the ticks in which either team held the ball; 50 each when neither ever did.
  [[nodiscard]] int PossessionPercent(TeamFlag team) const noexcept;
  // A table of the two teams, one line per figure.
  [[nodiscard]] std::string Describe() const;
};

class MatchTally {
 public:
  // Listens to the bus until destroyed.
  explicit MatchTally(simfw::SimEventBus& bus);
  ~MatchTally();
  MatchTally(const MatchTally&) = delete;
  MatchTally& operator=(const MatchTally&) = delete;

  // Once per verified frame, after its tick: who held the ball.
  void CountTick(const simfw::Frame& verified);
  // The teams' figures, players found by their playerId among the roles of `frame`.
  [[nodiscard]] MatchReport Report(const simfw::Frame& frame) const;

 private:
  struct PlayerTally {
    int shots = 0;
    int passes = 0;
    int tacklesWon = 0;
  };
  struct Goal {
    TeamFlag credited;
    int scorer;  // playerId
  };

  simfw::SimEventBus& bus_;
  std::map<int, PlayerTally> players_;  // by playerId
  std::vector<Goal> goals_;
  std::array<std::int64_t, 2> possession_{};  // red, blue
};

}  // namespace Sim::Checks

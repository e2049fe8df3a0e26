/*
 * Gathers figures in two ways that meet only in Report. Bus handlers count shots, passes and
 * tackles under a playerId and store goals in a list, while CountTick adds each tick of possession
 * straight to a side. Report then looks up the players' teams in the frame it is given and sums
 * their counts per team, leaving the stored figures unchanged, so it can be called repeatedly
 * during a match.
 */
#include "sim/checks/MatchTally.h"

#include <spdlog/fmt/fmt.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/session/SimEventBus.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/record/PlayerSlot.h"

namespace Sim::Checks {

namespace {

// 0 red, 1 blue, -1 neither.
int Side(TeamFlag team) noexcept {
  return team == TeamFlag::RedTeam ? 0 : team == TeamFlag::BlueTeam ? 1 : -1;
}

// A slot without a role gives None, which Side turns into -1, so the tick is counted for neither
// team.
TeamFlag TeamOfSlot(const simfw::Frame& frame, const GameManager& game, int slot) noexcept {
  const auto* role = frame.GetComponent<RoleBase>(game.GetPlayer(frame, slot));
  return role == nullptr ? TeamFlag::None : role->teamFlag;
}

}  // namespace

int MatchReport::PossessionPercent(TeamFlag team) const noexcept {
  const std::int64_t all = red.possessionTicks + blue.possessionTicks;
  if (all == 0) return 50;
  const std::int64_t own = team == TeamFlag::RedTeam ? red.possessionTicks : blue.possessionTicks;
  // Adding half the divisor rounds to the nearest percent, halves up. With 1 tick against 2, the
  // shares are 101 / 3 = 33 and 201 / 3 = 67. Each share is rounded by itself, so 1 against 7
  // gives 13 and 88.
  return static_cast<int>((own * 100 + all / 2) / all);
}

std::string MatchReport::Describe() const {
  std::string text = fmt::format("{:<12}{:>6}{:>6}\n", "", "red", "blue");
  const auto line = [&](const char* name, int r, int b) {
    text += fmt::format("{:<12}{:>6}{:>6}\n", name, r, b);
  };
  line("goals", red.goals, blue.goals);
  line("own goals", red.ownGoals, blue.ownGoals);
  line("shots", red.shots, blue.shots);
  line("passes", red.passes, blue.passes);
  line("tackles won", red.tacklesWon, blue.tacklesWon);
  text += fmt::format("{:<12}{:>5}%{:>5}%\n", "possession", PossessionPercent(TeamFlag::RedTeam),
                      PossessionPercent(TeamFlag::BlueTeam));
  return text;
}

MatchTally::MatchTally(simfw::SimEventBus& bus) : bus_(bus) {
  bus.Subscribe<EventComeInGoal>(this, [this](const EventComeInGoal& e) {
    goals_.push_back({static_cast<TeamFlag>(e.teamFlag), e.playerId});
  });
  bus.Subscribe<EventShootCount>(this, [this](const EventShootCount& e) { ++players_[e.playerId].shots; });
  bus.Subscribe<EventTacklesSuccess>(
      this, [this](const EventTacklesSuccess& e) { ++players_[e.playerId].tacklesWon; });
  bus.Subscribe<EventPassBallSuccess>(this, [this](const EventPassBallSuccess& e) {
    // A ball that changes teams raises the same event but is no completed pass, hence the
    // comparison.
    if (e.prePlayerTeamFlag == e.curPlayerTeamFlag) ++players_[e.playerId].passes;
  });
}

// The handlers capture this, so they must leave the bus before the members go. The bus is held by
// reference and has to outlive the tally.
MatchTally::~MatchTally() { bus_.UnsubscribeAll(this); }

void MatchTally::CountTick(const simfw::Frame& verified) {
  const GameManager* game = verified.GetSingleton<GameManager>();
  // Ticks outside open play or with no holding slot count for nobody, which keeps them out of the
  // percentage's divisor.
  if (game == nullptr || !game->openBall || game->footballRight < 0) return;
  if (const int side = Side(TeamOfSlot(verified, *game, game->footballRight)); side >= 0) ++possession_[side];
}

MatchReport MatchTally::Report(const simfw::Frame& frame) const {
  MatchReport report;
  TeamTally* teams[] = {&report.red, &report.blue};
  std::map<int, TeamFlag> teamOf;  // playerId to team
  if (const GameManager* game = frame.GetSingleton<GameManager>()) {
    for (int slot = 0; slot < kMaxPlayerSlots; ++slot) {
      if (const auto* role = frame.GetComponent<RoleBase>(game->GetPlayer(frame, slot))) {
        teamOf[role->playerId] = role->teamFlag;
      }
    }
  }
  const auto side = [&](int playerId) {
    const auto found = teamOf.find(playerId);
    return found == teamOf.end() ? -1 : Side(found->second);
  };
  for (const auto& [playerId, tally] : players_) {
    // Counts of a player with no role in this frame are left out, as no team can be found for
    // them.
    if (const int s = side(playerId); s >= 0) {
      teams[s]->shots += tally.shots;
      teams[s]->passes += tally.passes;
      teams[s]->tacklesWon += tally.tacklesWon;
    }
  }
  for (const Goal& goal : goals_) {
    const int credited = Side(goal.credited);
    if (credited < 0) continue;
    ++teams[credited]->goals;
    // A red player's goal credited to blue adds 1 to blue's goals and 1 to red's own goals. If the
    // scorer can't be found, the goal still counts for the credited team.
    if (const int scorer = side(goal.scorer); scorer >= 0 && scorer != credited) ++teams[scorer]->ownGoals;
  }
  report.red.possessionTicks = possession_[0];
  report.blue.possessionTicks = possession_[1];
  return report;
}

}  // namespace Sim::Checks

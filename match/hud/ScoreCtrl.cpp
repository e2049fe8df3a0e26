/*
 * Routes each score event to one of two texts by comparing its team flag with the local player's,
 * looked up per event; the event's score replaces the old text.
 */
#include "match/hud/ScoreCtrl.h"

#include "match/services/MatchViewServices.h"
#include "sim/io/Events.h"

namespace Match {

void ScoreCtrl::OnEnable() {
  events_.Subscribe<Sim::EventScore>([this](const Sim::EventScore& e) {
    const MatchViewServices* services = MatchViewServices::Current();
    const Sim::TeamFlag local = services != nullptr ? services->LocalPlayer().teamFlag : Sim::TeamFlag::None;
    if (e.teamFlag == static_cast<std::int32_t>(local)) {
      SetMineScore(e.score);
    } else {
      SetEnemyScore(e.score);
    }
  });
}

}  // namespace Match

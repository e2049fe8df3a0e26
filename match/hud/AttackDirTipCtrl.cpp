/*
 * Listens for the team flag event while enabled and recolours the image just for players local to
 * the running simulation; with no game running the event is dropped.
 */
#include "match/hud/AttackDirTipCtrl.h"

#include "sim/io/Events.h"
#include "sim/record/Enums.h"

namespace Match {

void AttackDirTipCtrl::OnEnable() {
  events_.Subscribe<Sim::EventTeamFlagTip>([this](const Sim::EventTeamFlagTip& e) {
    const simfw::SimGame* game = SimEventSubscription::Running();
    if (game == nullptr || !game->PlayerIsLocal(e.playerRef)) return;
    const bool red = e.teamFlag == static_cast<std::int32_t>(Sim::TeamFlag::RedTeam);
    ChangeImageColor(red ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
  });
}

}  // namespace Match

#pragma once
// A slide tackle or a steal winning the ball off its holder: only the ball's owner can be the
// victim, so a role near an opponent while a team-mate holds the ball robs nobody.
#include <cstdint>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Sim::Custom::Logic::FSMAnimator {

// The role owning the ball when `reaches(entity)` (the winner's reach check against that role
// entity) passes for it; nullptr while the ball is loose or out of reach.
template <class Reach>
[[nodiscard]] RoleBase* ReachedHolder(simfw::Frame& frame, Reach&& reaches) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || game->footballRight < 0) return nullptr;
  const EntityHandle holder = game->GetPlayer(frame, game->footballRight);
  if (holder == EntityHandle{} || !reaches(holder)) return nullptr;
  return RoleBase::GetInstance(frame, holder);
}

// The victim lets the ball go (unglued and loose where it is), the win is counted for the winner's
// playerId on verified ticks (EventTacklesSuccess) and the victim changes to `victimState`.
void TakeBallFrom(simfw::Frame& frame, RoleBase& victim, std::int32_t winnerPlayerId,
                  QFSMAnimatorEnum victimState) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator

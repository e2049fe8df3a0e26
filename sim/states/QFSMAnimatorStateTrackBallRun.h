#pragma once
// TrackBallRun: the chase at sprint pace. A loose ball or a team-mate's ball is chased straight;
// against an opponent holder the chaser runs to a point between the holder and the goal it defends
// and stops there. Taking a loose ball in reach ends the chase. The chase power is only compared
// with the need: nothing spends it.
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {
struct GameManager;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTrackBallRun {
  // Closest the chaser goes to its chase point in front of an opponent holder.
  static constexpr SimFixed minEnemyRoleDis{32765};
  // Closest the chaser goes to a team-mate holder.
  static constexpr SimFixed minTeamRoleDis{32765};
  // Distance of the chase point from an opponent holder.
  static constexpr SimFixed maxEnemyRoleDis{131072};
  // Carried; no rule reads it.
  static constexpr SimFixed maxTeamRoleDis{262144};

  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder, below trackBallNeedPower, within minTeamRoleDis of a team-mate holder,
  // and within minEnemyRoleDis of the chase point before an opponent holder (the role is then turned
  // to face that point).
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept;

  // The chase point before the opponent holder `enemy`: maxEnemyRoleDis from the holder toward the
  // goal the chaser `self` defends (its team's goal, the other one after half time), or the nearer
  // "Wall" on that line; at the chaser's own height.
  [[nodiscard]] static SimVector3 GetTrackBallEnemyRolePos(simfw::Frame& frame, const GameManager& gameManager,
                                                           EntityHandle self, EntityHandle enemy) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator

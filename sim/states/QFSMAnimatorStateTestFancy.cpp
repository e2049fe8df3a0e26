/*
 * Plays a trick in which the role and the ball each follow their own clip, so two clocks have to
 * run side by side. Start sets the ball's clock going, and Update advances both while the role
 * holds the ball, then leaves for Idle.
 */
#include "sim/states/QFSMAnimatorStateTestFancy.h"

#include "platform/simfw/physics/PhysicsSettings.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/match/GameManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateTestFancy::Start(simfw::Frame& frame, const RoleStateContext& /*role*/) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  QFSMAnimatorState* clock = QFSMAnimatorState::GetInstance(frame, game->football);
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  // OnChangeState is called on the ball's clock directly.
  if (clock != nullptr && ball != nullptr) clock->OnChangeState(frame, *ball, S::TestFancy);
}

void QFSMAnimatorStateTestFancy::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  if (role.Holder()) {
    if (frame.IsVerified()) {
      const simfw::LayerMask walls = simfw::PhysicsSettings::Mask(frame, {"Wall"});
      role.clock->OnAnimationTransformEvent(frame, walls, *role.transform);  // blocked or not, the ball decides
      QFSMAnimatorState* ballClock = QFSMAnimatorState::GetInstance(frame, game->football);
      auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
      // Holder is asked again after the role's own step, so the ball's clip moves it only for a
      // role that still has it.
      if (role.Holder() && ballClock != nullptr && ball != nullptr &&
          !ballClock->OnAnimationTransformEvent(frame, walls, *ball)) {
        role.role->BindBall(frame, false);
        role.role->PickBall(frame, false);
      }
    }
    if (!role.clock->OnAnimationEndEvent(frame)) return;
  }
  // Reached at the clip end, or at once on the tick after a wall cost the role the ball.
  role.ChangeState(frame, S::Idle);
}

}  // namespace Sim::Custom::Logic::FSMAnimator

#include "sim/states/QFSMAnimatorStateInterceptionOnStart.h"

#include "sim/GameManager.h"
#include "sim/Turning.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateInterceptionOnStart::Start(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  const GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return;
  SimVector3 toBall = ball->position - role.transform->position;
  toBall.y = SimFixed::kZero;
  role.transform->rotation = LookRotationOr(role.transform->rotation, toBall.Normalized());
}

bool QFSMAnimatorStateInterceptionOnStart::ChangeState(simfw::Frame& frame, const PlayerFSMRef& ref,
                                                       QFSMAnimatorEnum /*currentState*/) noexcept {
  const RoleStateContext role(frame, ref);
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateInterceptionOnStart::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (role.Valid()) role.ChangeAtClipEnd(frame, QFSMAnimatorEnum::InterceptionOnStay);
}

}  // namespace Sim::Custom::Logic::FSMAnimator

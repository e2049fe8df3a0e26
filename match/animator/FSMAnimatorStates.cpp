/*
 * Implements what the hero states add at entry, at exit and on each frame. The machine runs the
 * old object's Exit before the new one's Start, so the effects of entering a state come after the
 * clean-up of the one left. Effects go out through the script call or the dispatcher, except that
 * the ball-facing state turns the model itself.
 */
#include "match/animator/FSMAnimatorStates.h"

#include <any>

#include "match/animator/FSMAnimatorManagerBase.h"
#include "match/animator/UpperBodyScript.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/services/MatchViewServices.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

void FSMAnimatorStateReleaseUpperBody::Start() {
  FSMAnimatorBase::Start();
  ChangeStateUpBody(*fSMAnimatorManagerBase, Sim::QFSMAnimatorEnum::None, false);
}

// Going through the parent's Start instead would make the script call twice, since
// ReleaseAndHideLines makes it too.
void FSMAnimatorStateHideGiveMeBallLines::Start() {
  SetBool(true);
  ReleaseAndHideLines();
}

// Kept apart from Start so that PickBallMove can run these two steps without setting the bool.
void FSMAnimatorStateHideGiveMeBallLines::ReleaseAndHideLines() {
  ChangeStateUpBody(*fSMAnimatorManagerBase, Sim::QFSMAnimatorEnum::None, false);
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine,
                                     std::any(ShowOrHideGiveMeBallLine{false, RolePlayerId()}));
}

void FSMAnimatorStateBeGrabbed::Start() {
  FSMAnimatorBase::Start();
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideOpUI, std::any(ShowOrHideOpUI{false, RolePlayerId()}));
}

void FSMAnimatorStateBeGrabbed::Exit() {
  FSMAnimatorBase::Exit();
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideOpUI, std::any(ShowOrHideOpUI{true, RolePlayerId()}));
}

void FSMAnimatorStateFaceBall::Update() {
  engine::GameObject* model = animatorGameObject.Get();
  if (model == nullptr) return;
  engine::Transform& transform = *model->GetTransform();
  // At 60 frames a second t is 6 / 60 = 0.1, so each frame closes a tenth of the remaining turn
  // and the motion slows near its goal.
  const float t = engine::Time::DeltaTime() * kTurnRate;
  const engine::Animator* a = animator.Get();
  const MatchViewServices* services = MatchViewServices::Current();
  engine::GameObject* ball = services != nullptr ? services->Football() : nullptr;
  if (a != nullptr && ball != nullptr) {
    const engine::AnimatorStateInfo upper = a->GetCurrentAnimatorStateInfo(kUpperBodyLayer);
    if (upper.IsName("GiveMeBall") && upper.normalizedTime < 1.0f) {
      const engine::Vector3 toBall = (ball->GetTransform()->Position() - transform.Position()).Normalized();
      // Taking out the part along Up keeps the model upright: a direction of (0.6, -0.8, 0) with
      // Up (0, 1, 0) becomes (0.6, 0, 0).
      const engine::Vector3 flat = toBall - engine::Vector3::Up() * engine::Vector3::Dot(toBall, engine::Vector3::Up());
      transform.SetRotation(engine::Quaternion::Lerp(transform.Rotation(), engine::Quaternion::LookRotation(flat), t));
      return;
    }
  }
  // Also reached when the animator, the view services or the ball is absent. Identity in local
  // space is the parent's facing.
  transform.SetLocalRotation(engine::Quaternion::Lerp(transform.LocalRotation(), engine::Quaternion::Identity(), t));
}

void FSMAnimatorStateFaceBall::Exit() {
  FSMAnimatorBase::Exit();
  // Update stops with the state, so a turn still under way would otherwise stay on the model.
  if (engine::GameObject* model = animatorGameObject.Get()) model->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

}  // namespace Match

/*
 * Steers a hero to the ball step by step until it is near and slow enough to shoot, then asks for
 * the release state its subclass was built with.
 */
#include "framesync/states/shoot/SyncRoleStateReadyRun.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace FrameSync {

void SyncRoleStateReadyRun::OnStay() {
  CtrlBase* ctrl = Ctrl();
  const MatchHub* hub = MatchHub::Instance();
  if (ctrl == nullptr || !ctrl->m_char || hub == nullptr) return;
  // Tested before the joystick hero, so losing the ball ends the run even when there is none.
  if (!hub->IsDaiQiu()) {
    ReturnToPlay();
    return;
  }
  if (hub->LocalRole() == nullptr) return;
  OnRun();
  engine::Transform* self = ctrl->GetGameObject()->GetTransform();
  const FrameSyncBall* ball = hub->footBall();
  const engine::Vector3 ballAt = ball != nullptr ? ball->GetPosition() : self->Position();
  engine::Vector3 toBall = ballAt - self->Position();
  toBall.y = 0.0f;
  // Distance is measured flat and both limits must hold: the run with 0.8 and 4 keeps going at 0.5
  // units while the ball moves at 5.
  if (toBall.Magnitude() <= Distance && ball != nullptr && ball->GetBallMoveSpeed() <= SpeedClamp) {
    CurrRoleFSMMgr->ChangeState(release_);
    return;
  }
  const float dt = engine::Time::FixedDeltaTime();
  // The move uses the facing from before this step's turn, so the hero approaches on a curve. A
  // 0.02 s step with m_Rotate 6 covers 0.12 of the remaining turn.
  ctrl->m_char->Move(self->Forward() * dt * m_Speed);
  self->SetRotation(engine::Quaternion::Lerp(self->Rotation(),
                                             engine::Quaternion::LookRotation(toBall.Normalized()), dt * m_Rotate));
}

void SyncRoleStateReadyShootRun::OnRun() { spdlog::error("这里射门开始跑步"); }

}  // namespace FrameSync

/*
 * Turns shoot pad events into calls on the shot line. The pass flag kept here selects the colour
 * and blocks shot scales, while the pass target is written straight into the line. The line needs
 * both the flag and a target to draw a pass; without a target it draws a shot.
 */
#include "match/hud/UICanvasShootBallTowardLineManager.h"

#include "match/hud/PadDirection.h"
#include "net/DisPatcherCommonClass.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Self = UICanvasShootBallTowardLineManager;

void UICanvasShootBallTowardLineManager::OnEnable() {
  bus_.Add(DisPatcherCommonClass::m_SendDataShootDir, BusListeners::Handler::Bind<&Self::SendDataShootDir>(this));
  bus_.Add(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine,
           BusListeners::Handler::Bind<&Self::ShowOrHideShootBallTowardLine>(this));
  bus_.Add(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState,
           BusListeners::Handler::Bind<&Self::SetShootBallTowardLineToPassBallState>(this));
  bus_.Add(DisPatcherCommonClass::m_SendDataOpShootScale, BusListeners::Handler::Bind<&Self::SendDataOpShootScale>(this));
  bus_.Add(DisPatcherCommonClass::m_SendDataPassBallRoleTran,
           BusListeners::Handler::Bind<&Self::SendDataPassBallRoleTran>(this));
}

void UICanvasShootBallTowardLineManager::SendDataShootDir(const std::any& payload) {
  const auto* pad = std::any_cast<engine::Vector3>(&payload);
  if (destory || pad == nullptr || !uICanvasShootBallTowardLine) return;
  uICanvasShootBallTowardLine->SetShootDir(LocalPitchDirection(*pad));
}

void UICanvasShootBallTowardLineManager::ShowOrHideShootBallTowardLine(const std::any& payload) {
  const auto* show = std::any_cast<bool>(&payload);
  if (destory || show == nullptr || !uICanvasShootBallTowardLine) return;
  // The one-argument overload leaves targetTran alone, so showing the line does not change whether
  // it aims at a pass target.
  uICanvasShootBallTowardLine->ChangeState(*show);
}

void UICanvasShootBallTowardLineManager::SetShootBallTowardLineToPassBallState(const std::any& payload) {
  const auto* pass = std::any_cast<bool>(&payload);
  if (destory || pass == nullptr) return;
  // Stored even without a line, because SendDataOpShootScale filters on it. A line assigned later
  // gets its colour at the next event of this kind.
  isPassBall = *pass;
  if (uICanvasShootBallTowardLine) uICanvasShootBallTowardLine->SetColorPassBallOrShootBall(isPassBall);
}

void UICanvasShootBallTowardLineManager::SendDataOpShootScale(const std::any& payload) {
  const auto* scale = std::any_cast<float>(&payload);
  // In pass mode the length comes from the target's distance, so scales are dropped. The line
  // keeps its last shot scale for when shot mode returns.
  if (destory || scale == nullptr || isPassBall || !uICanvasShootBallTowardLine) return;
  // With the default factor 0.2, a scale of 0.8 stores 0.16, which the line multiplies by the
  // pad's reach.
  uICanvasShootBallTowardLine->SetShootBallScale(shootBallLineScale * *scale);
}

void UICanvasShootBallTowardLineManager::SendDataPassBallRoleTran(const std::any& payload) {
  if (destory || !uICanvasShootBallTowardLine) return;
  // An empty payload is a command here, not an error: it clears the target, while a payload of
  // another type leaves the target as it was.
  if (!payload.has_value()) {
    uICanvasShootBallTowardLine->targetTran = nullptr;
  } else if (const auto* target = std::any_cast<engine::Transform*>(&payload)) {
    uICanvasShootBallTowardLine->targetTran = *target;
  }
}

}  // namespace Match

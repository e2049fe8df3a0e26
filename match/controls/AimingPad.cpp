/*
 * Turns the current drag of a pad into a shot power and publishes it with the direction on
 * GameDispatcher. A derived pad calls UpdatePower before SendAim, because SendAim sends the stored
 * scale as it stands. The pass-colour flag and the pass-line flag come from outside through the
 * two listeners, which a matching stop call must remove.
 */
#include "match/controls/AimingPad.h"

#include "match/controls/LocalPlayer.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/PropertyMap.h"
#include "platform/simfw/session/SimEventBus.h"
#include "sim/io/Events.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

// The current cancelSize is handed in as the fallback, so data without the key keeps it.
void AimingPad::ReadProperties(const engine::PropertyMap& p) {
  JoystickPad::ReadProperties(p);
  cancelSize = p.GetFloat("cancelSize", cancelSize);
}

void AimingPad::UpdatePower(float minScale) {
  const float span = m_limitDis - minOpDis;
  // A pad without room between the two lengths has only rest and full power.
  const float ratio = span > 0.0f ? (distance - minOpDis) / span : (distance > minOpDis ? 1.0f : 0.0f);
  // With minOpDis 20, m_limitDis 120 and minScale 0.2, a drag of 70 gives ratio 0.5 and power 0.2
  // + 0.5 * 0.8 = 0.6.
  shootBallScale_ = minScale + ratio * (1.0f - minScale);
}

void AimingPad::SendAim(bool passColour) const {
  Send(DisPatcherCommonClass::m_SendDataShootDir, m_ShootDir);
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, shootBallScale_);
  // Direction and power have already gone out here; a short drag only hides the line and skips its
  // colour.
  if (distance < minOpDis) {
    Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
    return;
  }
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, true);
  if (passColour) Send(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState, hasTeamRoleInCheckBox);
}

bool AimingPad::KnobOverCancel() const {
  return cancel_Image && engine::Vector3::Distance(KnobWorldPosition(), cancel_Image->Position()) <= cancelSize;
}

void AimingPad::ShowCancel(bool show) {
  if (cancel) cancel->GetGameObject()->SetActive(show);
}

void AimingPad::ShowOpAreaObjs(bool show) {
  for (const auto& go : showOpAreaObjs)
    if (go) go->SetActive(show);
}

void AimingPad::ListenAiming() {
  GameDispatcher::Instance().AddEventListener(DisPatcherCommonClass::m_SendDataTeamRoleCheck,
                                              GameDispatcher::OnActionHander::Bind<&AimingPad::OnTeamRoleCheck>(this));
  simfw::SimEventBus::Running().Subscribe<Sim::EventShowOnePassBallLine>(
      this, [this](const Sim::EventShowOnePassBallLine& e) {
        if (IsLocalPlayerSlot(e.playerRef)) showPassBallLine_ = static_cast<bool>(e.show);
      });
}

void AimingPad::StopListeningAiming() {
  GameDispatcher::Instance().RemoveEventListener(DisPatcherCommonClass::m_SendDataTeamRoleCheck,
                                                 GameDispatcher::OnActionHander::Bind<&AimingPad::OnTeamRoleCheck>(this));
  // The subscription is keyed by this pad, so the same pointer must be used for both calls.
  simfw::SimEventBus::Running().Unsubscribe<Sim::EventShowOnePassBallLine>(this);
}

void AimingPad::OnTeamRoleCheck(const std::any& payload) {
  // The pointer form of any_cast yields null on another type instead of throwing, so the flag
  // keeps its last value.
  if (const bool* inside = std::any_cast<bool>(&payload)) hasTeamRoleInCheckBox = *inside;
}

void AimingPad::Send(std::uint16_t id, std::any payload) { GameDispatcher::Instance().DisPath(id, payload); }

}  // namespace Match

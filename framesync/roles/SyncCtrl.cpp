/*
 * Sets up a remote hero once, then turns incoming raw fixed-point poses into a target and a
 * direction. SyncPos leaves the transform alone and only stores these values.
 */
#include "framesync/roles/SyncCtrl.h"

#include "framesync/math/FixedNumber.h"
#include "presentation/effects/EffectBase.h"
#include "framework/config/AppConst.h"

namespace FrameSync {
namespace {

float ToFloat(std::int64_t raw) noexcept { return FixedNumber::FromRaw(raw).ToFloat(); }

}  // namespace

void SyncCtrl::Awake() { syncInterval = Corvane::AppConst::SyncInterval; }

void SyncCtrl::Start() {
  CtrlBase::Start();
  m_anim = GetGameObject()->GetComponent<engine::Animator>();
  m_ArrowFill = OnChild<AimArrow>("UICanvas_RivalDir_Arrows");
  if (AimArrow* arrow = m_ArrowFill.Get()) arrow->SetUIShow(false);
  TellFootColliders();
  if (engine::GameObject* ring = m_CurCircle.Get()) ring->SetActive(false);
  FindEffects();
  m_CurEffect = OnChild<Presentation::SpeedLine>(Presentation::EffectChildNames::SpeedLine);
  // Must precede GatherBodyBoxesAndDisable, or boxes of the dying area would enter m_Body_Boxs.
  if (engine::Transform* area = GetGameObject()->GetTransform()->Find("CheckAreaParent")) {
    area->SetParent(nullptr);  // gone at once, not at the end of the frame
    engine::Object::Destroy(area->GetGameObject());
  }
  GatherBodyBoxesAndDisable();
}

// Null when the chosen effect's child is missing, or before Start has run.
Presentation::EffectBase* SyncCtrl::RunEffect() const {
  return m_SelectRoleId == kFemaleVoiceHero ? m_CurFireEffect.Get() : m_CurEffect.Get();
}

void SyncCtrl::SyncPos(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t ex, std::int64_t ey,
                       std::int64_t ez) {
  curPos = {ToFloat(x), ToFloat(y), ToFloat(z)};
  curRot = {ToFloat(ex), ToFloat(ey), ToFloat(ez)};
  const engine::Vector3 here = GetGameObject()->GetTransform()->Position();
  // Height is left out, so the direction stays level: from (1, 0, 1) to (4, 2, 5) gives (3, 0, 4),
  // normalized to (0.6, 0, 0.8). A hero already at the target's x and z gets a zero direction.
  const engine::Vector3 toward{curPos.x - here.x, 0.0f, curPos.z - here.z};
  m_MoveDir = toward.SqrMagnitude() > 0.0f ? toward.Normalized() : engine::Vector3{};
}

void SyncCtrl::ChanQiuTeXiao(int /*roleIndex*/) {
  PlayAudio((m_SelectRoleId == kFemaleVoiceHero ? "Nv_BeiChan0" : "Nan_BeiChan0") +
            std::to_string(Draw(1, 3)));
}

}  // namespace FrameSync

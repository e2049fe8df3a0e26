#include "framesync/states/SyncActionState.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/ScriptNumber.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framework/sound/AudioController.h"
#include "platform/engine/Quaternion.h"

namespace FrameSync {

CtrlBase* SyncActionState::Ctrl() const noexcept {
  return CurrRoleFSMMgr != nullptr ? CurrRoleFSMMgr->CurrRoleCtrl() : nullptr;
}

LeadCtrl* SyncActionState::Lead() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetGameObject()->GetComponent<LeadCtrl>() : nullptr;
}

SyncCtrl* SyncActionState::Remote() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetGameObject()->GetComponent<SyncCtrl>() : nullptr;
}

float SyncActionState::Attribute(std::string_view name) const {
  const MatchHub* hub = MatchHub::Instance();
  const CtrlBase* ctrl = Ctrl();
  return hub != nullptr && ctrl != nullptr ? hub->HeroAttribute(ctrl->m_SelectRoleId, name) : 0.0f;
}

float SyncActionState::JoystickHeroAttribute(std::string_view name) {
  const MatchHub* hub = MatchHub::Instance();
  const CtrlBase* hero = hub != nullptr ? hub->LocalRole() : nullptr;
  return hero != nullptr ? hub->HeroAttribute(hero->m_SelectRoleId, name) : 0.0f;
}

void SyncActionState::PlaySound(const std::string& item) {
  if (Corvane::AudioController* audio = Corvane::AudioController::Instance()) audio->Play(item);
}

int SyncActionState::StartFrame(RoleState state) const {
  return CurrRoleFSMMgr != nullptr ? CurrRoleFSMMgr->GetStartStateNetFrame(state) : 0;
}

int SyncActionState::NetFramesIn(float seconds) {
  const auto length = CallForNumber("RoomFrameManager", "GetCurNetFrameFrequency");
  if (!length) throw SyncNetScriptError(length.Error());
  if (!std::isfinite(length.Value()) || length.Value() <= 0.0f)
    throw SyncNetScriptError("net-frame length is not a positive number: " + std::to_string(length.Value()));
  return static_cast<int>(seconds / length.Value());
}

bool SyncActionState::Send(std::initializer_list<::lua::LuaValue> instruction) const {
  const std::vector<::lua::LuaValue> values(instruction);
  return CurrRoleFSMMgr != nullptr && CurrRoleFSMMgr->ChangeStateSyncNet(values);
}

engine::Vector3 SyncActionState::JoystickDir() {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->JoystickDir() : engine::Vector3{};
}

bool SyncActionState::CanMove() const {
  const MatchHub* hub = MatchHub::Instance();
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr && ctrl->m_char && hub != nullptr && hub->LocalRole() != nullptr;
}

FrameSyncBall* SyncActionState::Ball() {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->footBall() : nullptr;
}

void SyncActionState::ReturnToPlay() const {
  CurrRoleFSMMgr->ChangeState(JoystickDir() == engine::Vector3{} ? RoleState::ZhanLiYuBeiQiangQiu
                                                                 : RoleState::AnyDirForwardMove);
}

::lua::LuaValue SyncActionState::LookAngles(engine::Vector3 dir) {
  const engine::Vector3 angles = engine::Quaternion::LookRotation(dir.Normalized()).EulerAngles();
  return ::lua::NativeObject::Share(std::make_shared<engine::Vector3>(angles));
}

bool SyncActionState::ClipReached(std::string_view name, float threshold, bool strictly) {
  const CtrlBase* ctrl = Ctrl();
  const engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr;
  if (anim == nullptr) return false;
  CurrRoleAnimatorStateInfo = anim->GetCurrentAnimatorStateInfo(0);
  const float t = CurrRoleAnimatorStateInfo.normalizedTime;
  return CurrRoleAnimatorStateInfo.IsName(name) && (strictly ? t > threshold : t >= threshold);
}

}  // namespace FrameSync

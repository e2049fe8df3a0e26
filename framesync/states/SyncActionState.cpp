/*
 * Supplies action states with start frames, frame counts, sounds, hero attributes and look angles,
 * taken from the machine, the scripts, the audio controller and the hub.
 */
#include "framesync/states/SyncActionState.h"

#include <cmath>
#include <memory>

#include "framesync/ScriptNumber.h"
#include "framesync/roles/CtrlBase.h"
#include "framework/sound/AudioController.h"
#include "platform/engine/Quaternion.h"

namespace FrameSync {

// The role id comes from the hub's local role, not from the hero this state belongs to.
float SyncActionState::JoystickHeroAttribute(std::string_view name) {
  const MatchHub* hub = Hub();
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
  // No extra frame is added, unlike NetFramesOf: 1.0 s at 0.066 s per frame gives 15, not 16.
  return static_cast<int>(seconds / length.Value());
}

::lua::LuaValue SyncActionState::LookAngles(engine::Vector3 dir) {
  const engine::Vector3 angles = engine::Quaternion::LookRotation(dir.Normalized()).EulerAngles();
  // The angles are copied to the heap under shared ownership, so the value outlives this call.
  return ::lua::NativeObject::Share(std::make_shared<engine::Vector3>(angles));
}

}  // namespace FrameSync

/*
 * Gives role states one route to their hero, the ball, the joystick, the camera and the scripts.
 * Hero access starts at the machine's controller and match data at the hub; when either is gone,
 * these helpers do nothing or return null, false or zero. The script readers differ: they throw
 * SyncNetScriptError, which the machine catches around the hook, so the rest of that hook is
 * skipped.
 */
#include "framesync/states/SyncRoleStateBase.h"

#include <array>
#include <string>

#include "framesync/ScriptNumber.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framework/util/NumberText.h"
#include "framework/util/Util.h"
#include "platform/engine/Quaternion.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "platform/engine/Time.h"

namespace FrameSync {

// Asked of the machine on every call rather than cached, because the controller can be destroyed
// while the machine and its states live on.
CtrlBase* SyncRoleStateBase::Ctrl() const {
  return CurrRoleFSMMgr != nullptr ? CurrRoleFSMMgr->CurrRoleCtrl() : nullptr;
}

engine::Transform* SyncRoleStateBase::Self() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetGameObject()->GetTransform() : nullptr;
}

void SyncRoleStateBase::SetBool(std::string_view name, bool on) const {
  const CtrlBase* ctrl = Ctrl();
  if (engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr) anim->SetBool(name, on);
}

void SyncRoleStateBase::SetAnimatorSpeed(float speed) const {
  const CtrlBase* ctrl = Ctrl();
  if (engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr) anim->SetSpeed(speed);
}

// A null result means no controller or no LeadCtrl on its object; FindSyncCtrl answers the same
// way, so the two tell which kind of hero this is.
LeadCtrl* SyncRoleStateBase::FindLeadCtrl() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetGameObject()->GetComponent<LeadCtrl>() : nullptr;
}

SyncCtrl* SyncRoleStateBase::FindSyncCtrl() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetGameObject()->GetComponent<SyncCtrl>() : nullptr;
}

FrameSyncBall* SyncRoleStateBase::Ball() {
  const MatchHub* hub = Hub();
  return hub != nullptr ? hub->footBall() : nullptr;
}

void SyncRoleStateBase::BallDribbles(bool on) {
  FrameSyncBall* ball = Ball();
  if (ball == nullptr) return;
  if (on) {
    ball->ChangeDaiQiu();
  } else {
    ball->ChangeIdle();
  }
}

engine::Vector3 SyncRoleStateBase::JoyDir() {
  const MatchHub* hub = Hub();
  return hub != nullptr ? hub->JoystickDir() : engine::Vector3{};
}

void SyncRoleStateBase::SetJoystickEnable(bool enable) {
  if (MatchHub* hub = Hub()) hub->SetJoystickEnable(enable);
}

void SyncRoleStateBase::FieldOfViewIn() {
  if (Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance()) camera->SetFieldOfViewIn();
}

void SyncRoleStateBase::FieldOfViewOut() {
  if (Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance()) camera->SetFieldOfViewOut();
}

// The hero needs a character controller to be moved, and the hub must know a local role; one
// missing piece makes this false.
bool SyncRoleStateBase::Drives() const {
  const CtrlBase* ctrl = Ctrl();
  const MatchHub* hub = Hub();
  return ctrl != nullptr && ctrl->m_char.Get() != nullptr && hub != nullptr && hub->LocalRole() != nullptr;
}

const engine::AnimatorStateInfo& SyncRoleStateBase::ReadAnimatorState(int layer) {
  const CtrlBase* ctrl = Ctrl();
  const engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr;
  // Stored in the member, and the returned reference points at it, so the next read overwrites
  // what an earlier caller still holds. Without an animator a default-constructed info replaces
  // the old one.
  CurrRoleAnimatorStateInfo = anim != nullptr ? anim->GetCurrentAnimatorStateInfo(layer) : engine::AnimatorStateInfo{};
  return CurrRoleAnimatorStateInfo;
}

bool SyncRoleStateBase::ClipReached(std::string_view name, float threshold, int layer) {
  const engine::AnimatorStateInfo& info = ReadAnimatorState(layer);
  // The name is tested as well because the time belongs to whatever state the layer is in: with a
  // threshold of 0.9, a time of 0.95 in another state does not count.
  return info.IsName(name) && info.normalizedTime >= threshold;
}

// Takes effect at once: this state's own OnExit and the new state's OnEnter have run by the time
// it returns, so code after the call acts for a state that is no longer current.
void SyncRoleStateBase::Change(RoleState state) const {
  if (CurrRoleFSMMgr != nullptr) CurrRoleFSMMgr->ChangeState(state);
}

void SyncRoleStateBase::ReturnToPlay() const {
  // An exactly zero stick picks the standing state and any other value the moving one. Without a
  // hub JoyDir is zero, so the hero stands.
  Change(JoyDir() == engine::Vector3{} ? RoleState::ZhanLiYuBeiQiangQiu : RoleState::AnyDirForwardMove);
}

bool SyncRoleStateBase::Request(std::initializer_list<::lua::LuaValue> val) const {
  // The span views the caller's temporary list, so an override that records the codes must copy
  // them before it returns. The base machine answers false, the same as having no machine.
  return CurrRoleFSMMgr != nullptr && CurrRoleFSMMgr->ChangeStateSyncNet(std::span(val.begin(), val.size()));
}

// The call's result is dropped, so a failed send does not end the hook as a failed script read
// does.
void SyncRoleStateBase::SendPlayerInstruction(int code) {
  (void)Corvane::Util::CallMethod("RoomFrameManager", "SendPlayerInstruction", std::array{::lua::LuaValue(code)});
}

void SyncRoleStateBase::MoveBy(engine::Vector3 motion) const {
  const CtrlBase* ctrl = Ctrl();
  if (engine::CharacterController* cc = ctrl != nullptr ? ctrl->m_char.Get() : nullptr) cc->Move(motion);
}

void SyncRoleStateBase::TurnToward(engine::Vector3 dir, float weight) const {
  engine::Transform* self = Self();
  if (self == nullptr) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(dir.Normalized());
  // The weight is the share of the turn made in this call: 0 keeps the rotation, 1 faces `dir`,
  // and a small weight repeated every step eases toward it.
  self->SetRotation(engine::Quaternion::Lerp(self->Rotation(), look, weight));
}

engine::Vector3 SyncRoleStateBase::GroundToBall() const {
  const engine::Transform* self = Self();
  const FrameSyncBall* ball = Ball();
  if (self == nullptr || ball == nullptr) return {};
  const engine::Vector3 here = self->Position();
  const engine::Vector3 there = ball->GetPosition();
  // Height is dropped: from (1, 0, 2) to a ball at (4, 1.5, 6) the result is (3, 0, 4), 5 units
  // long.
  return {there.x - here.x, 0.0f, there.z - here.z};
}

bool SyncRoleStateBase::BallInReach() const {
  const MatchHub* hub = Hub();
  // The float distance becomes a PhysFixed before it meets the hub's limit, and an equal distance
  // counts as in reach. The ball's height plays no part here; BallLowEnough tests that.
  return hub != nullptr && hub->IsCanPickBall() &&
         physfix::PhysFixed::FromFloat(GroundToBall().Magnitude()) <= hub->GetBallDis();
}

bool SyncRoleStateBase::BallLowEnough(bool strictly) {
  const MatchHub* hub = Hub();
  const FrameSyncBall* ball = Ball();
  if (hub == nullptr || ball == nullptr) return false;
  const physfix::PhysFixed height = physfix::PhysFixed::FromFloat(ball->GetToGroundDis());
  // The two forms differ only when the height equals the limit: strict says false, the other true.
  return strictly ? height < hub->GetBallHigh() : height <= hub->GetBallHigh();
}

float SyncRoleStateBase::ScriptFloat(std::string_view module, std::string_view func) {
  const auto value = CallForNumber(module, func);
  if (!value) throw SyncNetScriptError(value.Error());
  return value.Value();
}

int SyncRoleStateBase::ScriptInt(std::string_view module, std::string_view func) {
  const auto result = Corvane::Util::CallMethod(module, func);
  if (!result || result->empty())
    throw SyncNetScriptError(std::string(module) + "." + std::string(func) + " returned no value");
  // Parsed from the value's text form, so a script may return a number or its text; text that does
  // not parse as an int throws.
  const auto value = Corvane::ParseNumber<int>(result->front().ToText());
  if (!value) throw SyncNetScriptError(value.Error());
  return value.Value();
}

// Asks the scripts about the joystick's role and throws when there is none. ConfigRoleAttr instead
// reads the match configuration for this state's own hero and falls back to 0.
float SyncRoleStateBase::ScriptRoleAttr(std::string_view key) {
  const MatchHub* hub = Hub();
  const CtrlBase* role = hub != nullptr ? hub->LocalRole() : nullptr;
  if (role == nullptr) throw SyncNetScriptError("no joystick role to read " + std::string(key) + " of");
  const auto value = CallForNumber("DataManager", "GetRoleAttr",
                                   std::array{::lua::LuaValue(role->m_SelectRoleId), ::lua::LuaValue(std::string(key))});
  if (!value) throw SyncNetScriptError(value.Error());
  return value.Value();
}

float SyncRoleStateBase::ConfigRoleAttr(std::string_view key) const {
  const MatchHub* hub = Hub();
  const CtrlBase* ctrl = Ctrl();
  return hub != nullptr && ctrl != nullptr ? hub->HeroAttribute(ctrl->m_SelectRoleId, key) : 0.0f;
}

// Engine seconds, as is GameTime; the length of a net frame comes from the scripts and is a
// separate value.
float SyncRoleStateBase::PhysicsStep() noexcept { return engine::Time::FixedDeltaTime(); }
float SyncRoleStateBase::GameTime() noexcept { return engine::Time::ElapsedTime(); }

}  // namespace FrameSync

/*
 * Answers the frame-sync path's questions from the battle hub it refers to, and passes its writes
 * back to that hub. It keeps no state of its own, so each call sees the hub's present values.
 * Where a scene object or a configuration is not there, the getters that depend on it return a
 * default instead of failing, so callers need no check of their own for values, only for pointers.
 */
#include "match/BattleFrameSyncHub.h"

#include <string>

#include "framesync/controls/SyncJoystick.h"
#include "match/BattleMainSystem.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballerConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/Transform.h"

namespace Match {

BattleFrameSyncHub::~BattleFrameSyncHub() {
  // A battle hub created later may have installed itself in the meantime; clearing without this
  // test would remove the newer one.
  if (Instance() == this) MatchHub::Install(nullptr);
}

// Turning the ball component into a FrameSyncBall pointer needs its full class, hence the include
// of its header.
FrameSync::FrameSyncBall* BattleFrameSyncHub::footBall() const { return hub_.footBall.Get(); }

bool BattleFrameSyncHub::IsDaiQiu() const { return hub_.IsDaiQiu; }

bool BattleFrameSyncHub::IsInPassBall() const { return hub_.IsInPassBall; }

FrameSync::SyncJoystick* BattleFrameSyncHub::joystickObj() const { return hub_.joystickObj.Get(); }

FrameSync::CtrlBase* BattleFrameSyncHub::LocalRole() const {
  // Null has two causes here, no joystick or a joystick without a role, and the caller cannot tell
  // them apart.
  const FrameSync::SyncJoystick* joystick = joystickObj();
  return joystick != nullptr ? joystick->m_JoyRole.Get() : nullptr;
}

FrameSync::ShootBallForce BattleFrameSyncHub::PassBallForce() const {
  const FootballerConfig* config = hub_.FootballerConfig.get();
  if (config == nullptr) return {};
  const auto& f = *config->shootBallForceVateFormPower;
  // Filled by position, so the order must stay that of ShootBallForce's members.
  return {f.f1, f.f2, f.f3, f.f4};
}

FrameSync::FootBallRigBodyAttr BattleFrameSyncHub::BallBodyAttr() const {
  const FootballerConfig* config = hub_.FootballerConfig.get();
  if (config == nullptr) return {};
  const auto& a = *config->footBallRigBodyAttr;
  // Also filled by position: mass, drag, angular drag, then maximum angular velocity.
  return {a.mass, a.drag, a.angularDrag, a.maxAngularVelocity};
}

float BattleFrameSyncHub::HeroAttribute(int heroId, std::string_view name) const {
  // A static call that does not go through the hub's loaded configuration, so it does not depend
  // on that having been loaded.
  return FootballerConfig::GetRoleAttrFormLuaLayout(heroId, name);
}

// Goes through the hub's setter and not straight to a field, because the setter also counts the
// changes.
void BattleFrameSyncHub::SetInShoot(bool IsShow) { hub_.SetInShoot(IsShow); }

float BattleFrameSyncHub::FootCamSpeed() const { return hub_.m_FootCamSpeed; }

void BattleFrameSyncHub::SetIsDaiQiu(bool value) { hub_.IsDaiQiu = value; }

bool BattleFrameSyncHub::IsCanPickBall() const { return hub_.IsCanPickBall; }

void BattleFrameSyncHub::SetIsCanPickBall(bool value) { hub_.IsCanPickBall = value; }

bool BattleFrameSyncHub::IsInSpeedTest() const { return hub_.IsInSpeedTest; }

void BattleFrameSyncHub::SetIsInSpeedTest(bool value) { hub_.IsInSpeedTest = value; }

physfix::PhysFixed BattleFrameSyncHub::GetBallDis() const { return hub_.GetBallDis; }

physfix::PhysFixed BattleFrameSyncHub::GetBallHigh() const { return hub_.GetBallHigh; }

engine::Vector3 BattleFrameSyncHub::JoystickDir() const {
  const FrameSync::SyncJoystick* joystick = joystickObj();
  return joystick != nullptr ? joystick->dir : engine::Vector3{};
}

void BattleFrameSyncHub::SetJoystickEnable(bool enable) {
  if (FrameSync::SyncJoystick* joystick = joystickObj()) joystick->Enable = enable;
}

bool BattleFrameSyncHub::IsShiXueTieWei() const { return hub_.IsShiXueTieWei; }

bool BattleFrameSyncHub::IsFirstHalf() const { return hub_.IsFirstHalf; }

bool BattleFrameSyncHub::IsBaiBuChuanYang() const { return hub_.IsBaiBuChuanYang; }

engine::Vector3 BattleFrameSyncHub::GoalPosition(bool right) const {
  const engine::Transform* goal = right ? hub_.m_RightQiuMen.Get() : hub_.m_LeftQiuMen.Get();
  // A goal standing at the origin and a missing goal give the same answer.
  return goal != nullptr ? goal->Position() : engine::Vector3{};
}

FrameSync::ShotConfig BattleFrameSyncHub::Shot() const {
  // Built anew at each call from two independent sources. When one is missing, its fields keep
  // ShotConfig's defaults while the other's are still filled in; the caller gets a copy that later
  // changes of the configuration do not touch.
  FrameSync::ShotConfig shot;
  if (const FootballerConfig* config = hub_.FootballerConfig.get()) {
    shot.FullInGoal = config->siteScope->FullInGoal;
    shot.HalfGround = config->siteScope->HalfGround;
    shot.FullGround = config->siteScope->FullGround;
    shot.maxTurnAngle = config->siteScopeTurnAngleDebuffer->maxTurnAngle;
    shot.maxPrecisionDebuffer = config->siteScopeTurnAngleDebuffer->maxPrecisionDebuffer;
    shot.clampDisNormal = config->clampDis->Normal;
    shot.clampDisBaiBuChuanYang = config->clampDis->BaiBuChuanYang;
    shot.K = config->K;
  }
  if (const FootBallDoorFrameConfig* frames = hub_.footBallDoorFrameConfig.get()) {
    shot.leftDoorFrameLeft = frames->leftDoorFrameLeft;
    shot.leftDoorFrameRight = frames->leftDoorFrameRight;
    shot.rightDoorFrameLeft = frames->rightDoorFrameLeft;
    shot.rightDoorFrameRight = frames->rightDoorFrameRight;
  }
  return shot;
}

}  // namespace Match

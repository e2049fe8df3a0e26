#pragma once
// FootBallControllerComponent: the ball of the frame-sync match path. It carries an engine rigid
// body for the scene and a deterministic rigid body (m_syncRigBd) for the lock-step simulation; the
// role states, controllers and scripts attach it to a foot, release it, kick, pass, brake and
// decorate it. Every push acts on the deterministic body as a force: AddForce, AddFor and FramePass
// push horizontally only, FrameShoot keeps its vertical part; kicks and passes start from zero
// linear velocity. The brakes work on whichever bodies exist; the deterministic body is disabled
// while its velocity is rewritten. Its animator's bools are RoleState member names.
//
// Reads of the battle hub (pass force factors, the local hero's attributes, body settings) go
// through FrameSync::MatchHub; without a hub those read zero (forces) or defaults (body settings).
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/RoleState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/physfix/PhysVector3.h"
#include "platform/physfix/scene/PhysRigidBody.h"

namespace Match {

class FootBallPhysicsComponent;

// The ball's trail kinds, as their effect objects are named ("TeXiao_" + member name).
enum class BallProcrastination : std::int32_t {
  PuTongTuoWei = 0,
  LiLiangTuoWei = 1,
  JingZhunTuoWei = 2,
  Dimiantuowei = 3
};
[[nodiscard]] std::string_view BallProcrastinationName(BallProcrastination kind) noexcept;

class FootBallControllerComponent : public engine::Behaviour, public FrameSync::FrameSyncBall {
 public:
  static constexpr const char* kShotEffectResource = "Effect/ShootBallExplosin";
  static constexpr const char* kGroundLayer = "FootballGround";
  static constexpr float kGroundRayLength = 20.0f;

  float m_CameraOriginal = 2.0f;
  float velocityAcc = 0.2f;
  physfix::PhysVector3 moveDir;
  float ShootHighPower = 0.0f;
  float ShootHighForce = 0.0f;
  float Stiffness = 0.2f;
  engine::Ref<engine::Transform> m_Parent;
  engine::Ref<engine::Animator> m_anim;
  engine::Ref<engine::Rigidbody> m_rigBd;
  engine::Ref<physfix::PhysRigidBody> m_syncRigBd;
  std::map<FrameSync::RoleState, float> m_ShootStrength;
  std::array<std::string, 2> audioName{"JiZhongQiuYuanDa", "JiZhongQiuYuanXiao"};
  bool m_IsFootBall = false;
  float m_RaycastLine = 0.0f;
  float m_MaxRaycastLine = 0.0f;
  bool footBallBeBind = false;
  engine::Ref<FootBallPhysicsComponent> physics;
  float BallMoveSpeed = 0.0f;
  engine::Vector3 FootBallMoveDir;
  engine::Vector3 prePos;
  float toGroundDis = 0.0f;
  float Procress = 0.0f;
  engine::Vector3 ShootDir;
  engine::Ref<engine::Transform> m_PreTarget;

  // The local frame-sync hero's "ShootPower"; 0 without a hub or local hero.
  [[nodiscard]] float Strength() const;
  [[nodiscard]] FrameSync::ShootBallForce passBallForce() const;

  void ChangeIdle() override;
  void ChangeDaiQiu() override;
  void ChangeBenPaoDaiQiu();
  // "FancyFootBall" followed by the index (none for 0) = state.
  void ChangeFancyFootBall(int index, bool state) override;
  void SetShootHighPower(float power) override { ShootHighPower = power; }
  [[nodiscard]] engine::Vector3 GetShootDir() const override { return ShootDir; }
  [[nodiscard]] float GetToGroundDis() const override { return toGroundDis; }
  [[nodiscard]] float GetBallMoveSpeed() const override { return BallMoveSpeed; }
  [[nodiscard]] engine::Vector3 GetPosition() const override { return GetGameObject()->GetTransform()->Position(); }
  [[nodiscard]] engine::Animator* GetAnimator() const override { return m_anim.Get(); }

  void SetBallParent(bool IsMine, engine::Transform* target) override;
  void SetBallParentNoIdentity(bool IsMine, engine::Transform* target) override;
  [[nodiscard]] bool HasSyncRigidBody() const override { return m_syncRigBd.Get() != nullptr; }
  void SetShootDir(engine::Vector3 dir) override { ShootDir = dir; }
  void SetShootHighForce(float force) override { ShootHighForce = force; }
  void SetProcress(float procress) override { Procress = procress; }

  // The push magnitude for a role state's kick (see AddForce).
  [[nodiscard]] float ForceMagnitude(int state) const;
  // Nothing without the engine rigid body.
  void AddForce(int state, engine::Vector3 dir, float dis);
  void AddFor(engine::Vector3 dir, float force);
  void FrameShoot(engine::Vector3 f) override;
  // Sends room instruction 104 first.
  void FramePass(engine::Vector3 passDir, float curTiLi);
  [[nodiscard]] float GetShootBallPower(float curTiLi) const { return passBallForce().ForLevel(curTiLi); }

  void ResertFootBallVelocity();
  void RemoveFootBallAllVelocity() override;
  void SetLowFootBallVelocity();
  void RemoveFootBallXAllVelocity() { ZeroSyncVelocity(true, false, false); }
  void RemoveFootBallYAllVelocity() { ZeroSyncVelocity(false, true, false); }
  void RemoveFootBallZAllVelocity() { ZeroSyncVelocity(false, false, true); }
  void RemoveFootBallXYAllVelocity() { ZeroSyncVelocity(true, true, false); }
  void RemoveFootBallXZAllVelocity() { ZeroSyncVelocity(true, false, true); }
  void RemoveFootBallYZAllVelocity() { ZeroSyncVelocity(false, true, true); }
  void SyncRigidBodyConstraintsX() { SetSyncConstraints(physfix::kPhysFreezePositionX); }
  void SyncRigidBodyConstraintsY() { SetSyncConstraints(physfix::kPhysFreezePositionY); }
  void SyncRigidBodyConstraintsZ() { SetSyncConstraints(physfix::kPhysFreezePositionZ); }
  void SyncRigidBodyConstraintsXZ() {
    SetSyncConstraints(physfix::kPhysFreezePositionX | physfix::kPhysFreezePositionZ);
  }
  void SyncRigidBodyConstraintsXY() {
    SetSyncConstraints(physfix::kPhysFreezePositionX | physfix::kPhysFreezePositionY);
  }
  void SyncRigidBodyConstraintsYZ() {
    SetSyncConstraints(physfix::kPhysFreezePositionY | physfix::kPhysFreezePositionZ);
  }
  void SyncRigidBodyConstraintsAll() { SetSyncConstraints(physfix::kPhysFreezePosition); }
  void SyncRigidBodyConstraintsRemoveAll() { SetSyncConstraints(physfix::kPhysConstraintsNone); }

  // The shot explosion at pos; logged when the resource is missing.
  void CreateEffect(engine::Vector3 pos);
  // The same at raw FixedNumber coordinates.
  void SyncCreateEffect(std::int64_t x, std::int64_t y, std::int64_t z);
  // The trail effect object of the ball's display object (DataManager.GetFootBallObj); null when missing.
  [[nodiscard]] engine::GameObject* FindBallEffect(BallProcrastination kind) const;
  void TriggerEffect(BallProcrastination kind, bool ActiveState);
  void SetAllTriggerEffect(bool ActiveState);
  // A ball close-up of the follow camera: saves its target in m_PreTarget and, while the local
  // hero's machine is in BaiBuChuanYangShootStrength, makes the ball its target; m_CameraOriginal
  // seconds later SetCameraTargetOriginal runs. Nothing without the follow camera.
  void SetCameraTargetBall();
  // The camera's match speed back, the stamina bar shown (UIPhysicalPowerCtrl.SetPhysicalIsShow)
  // and, when the ball is its target, the close-up panel shown (UIFightPanel.SetCloseUpUIShow) and
  // the saved target given back.
  void SetCameraTargetOriginal();

  // The ball at the court's in-match place (CourtBallPlacement); nothing without a court or while
  // it has no configuration.
  void SetPosition();

  [[nodiscard]] engine::Rigidbody* GetRigidBody() const override { return m_rigBd.Get(); }
  [[nodiscard]] physfix::PhysRigidBody* GetSyncRigbody() const { return m_syncRigBd.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SetAnimatorBools(std::initializer_list<std::pair<std::string_view, bool>> bools);
  // Rewrites the deterministic body's velocities with the body disabled meanwhile.
  template <class Change>
  void RewriteSyncBody(Change change);
  void ZeroSyncVelocity(bool x, bool y, bool z);
  void SetSyncConstraints(std::uint8_t constraints);
  void PushSync(engine::Vector3 force);
};

}  // namespace Match

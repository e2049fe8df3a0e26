#pragma once
// The battle scene hub as the frame-sync path sees it (FrameSync::MatchHub): its ball, move
// joystick and flags, and the FootballerConfig it loaded. The hub owns one and installs it at
// creation; it uninstalls itself when the hub goes. Main thread only.
#include "framesync/MatchHub.h"

namespace Match {

class BattleMainSystem;

class BattleFrameSyncHub final : public FrameSync::MatchHub {
 public:
  explicit BattleFrameSyncHub(BattleMainSystem& hub) noexcept : hub_(hub) {}
  BattleFrameSyncHub(const BattleFrameSyncHub&) = delete;
  BattleFrameSyncHub& operator=(const BattleFrameSyncHub&) = delete;
  ~BattleFrameSyncHub();

  // Makes this the hub the frame-sync path reads (the last created battle hub wins).
  void Install() noexcept { MatchHub::Install(this); }

  [[nodiscard]] FrameSync::FrameSyncBall* footBall() const override;
  [[nodiscard]] bool IsDaiQiu() const override;
  [[nodiscard]] bool IsInPassBall() const override;
  [[nodiscard]] FrameSync::SyncJoystick* joystickObj() const override;
  // joystickObj's m_JoyRole.
  [[nodiscard]] FrameSync::CtrlBase* LocalRole() const override;
  // The config's shootBallForceVateFormPower (zeros without a config).
  [[nodiscard]] FrameSync::ShootBallForce PassBallForce() const override;
  // The config's footBallRigBodyAttr (the engine defaults without a config).
  [[nodiscard]] FrameSync::FootBallRigBodyAttr BallBodyAttr() const override;
  // FootballerConfig.GetRoleAttrFormLuaLayout: the scripts' value.
  [[nodiscard]] float HeroAttribute(int heroId, std::string_view name) const override;
  void SetInShoot(bool IsShow) override;
  [[nodiscard]] float FootCamSpeed() const override;
  void SetIsDaiQiu(bool value) override;
  [[nodiscard]] bool IsCanPickBall() const override;
  void SetIsCanPickBall(bool value) override;
  [[nodiscard]] bool IsInSpeedTest() const override;
  void SetIsInSpeedTest(bool value) override;
  [[nodiscard]] physfix::PhysFixed GetBallDis() const override;
  [[nodiscard]] physfix::PhysFixed GetBallHigh() const override;
  // The move joystick's direction on the ground (zero while released, or without a joystick).
  [[nodiscard]] engine::Vector3 JoystickDir() const override;
  void SetJoystickEnable(bool enable) override;
  [[nodiscard]] bool IsShiXueTieWei() const override;
  [[nodiscard]] bool IsFirstHalf() const override;
  [[nodiscard]] bool IsBaiBuChuanYang() const override;
  // The goal's position (m_RightQiuMen or m_LeftQiuMen); the origin when the scene has none.
  [[nodiscard]] engine::Vector3 GoalPosition(bool right) const override;
  // From the footballer configuration and the goal frames (zeros for what is not loaded).
  [[nodiscard]] FrameSync::ShotConfig Shot() const override;

 private:
  BattleMainSystem& hub_;
};

}  // namespace Match

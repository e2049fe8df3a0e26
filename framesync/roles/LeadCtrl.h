#pragma once
// LeadCtrl: the controller of the local player's frame-sync hero. Besides the base's set-up it takes
// its animator, character controller, HUD markers and skill effects, and the shot check area (the
// first box under "CheckAreaParent", made checkArea wide and as deep as it is high, and the trigger
// list on that box's object), hides the role-to-ball line and the ground ring and disables every
// body and leg box. Its wall flag is kept by the wall triggers. The 48-byte pose record this path sends is
// made here: six signed 64-bit little-endian raw FixedNumber values, position x, y, z then Euler angles x, y,
// z in degrees. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "framesync/HudMarkers.h"
#include "framesync/MatchHub.h"
#include "framesync/math/Fixed3.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/ShotCheckArea.h"

namespace FrameSync {

class LeadCtrl : public CtrlBase {
 public:
  static constexpr std::size_t kPoseRecordSize = 48;
  using PoseRecord = std::array<std::uint8_t, kPoseRecordSize>;

  static inline float syncInterval = 0.066f;  // the framework's configured interval, for the scripts
  bool hitWall = false;
  engine::Ref<AimArrow> m_ArrowFill;    // the shot arrow, child "UICanvas_Arrows_Role"
  engine::Ref<AimLine> m_PassLine;      // child "UICanvas_Pass_Role"
  std::vector<engine::Ref<AimLine>> m_GiveMeFootBallLine;  // every line under "GiveMeFootBallLine"
  engine::Ref<AimLine> m_RoleToFootBallLine;  // child "UICanvas_RoleToFootBall_Line"
  engine::Ref<AimArrow> m_TackleArrow;  // child "UICanvas_Tackle_Role"
  bool IsOnSync = false;
  float m_CurTime = 0.0f;
  float ChuJiaoDis = 1.5f;
  float Delay = 2.0f;
  float timer = 2.0f;
  bool m_TackleEnable = true;
  float OcclusionDis = 3.0f;
  float BallSpeedLimit = 8.0f;
  float timerOcclusion = 2.0f;
  float checkArea = 2.0f;
  engine::Ref<engine::BoxCollider> m_shootBallCheckAreaBoxCollider;
  engine::Ref<ShotCheckArea> m_ShootBallCheckAreaCollider;

  void StartSync(bool open) noexcept { IsOnSync = open; }
  // A wall trigger the hero entered or left; hitWall holds while it is inside any.
  void EnterWall() noexcept { hitWall = ++wallTriggers_ > 0; }
  void LeaveWall() noexcept {
    if (wallTriggers_ > 0) --wallTriggers_;
    hitWall = wallTriggers_ > 0;
  }
  void SetCheckRoleEnable(bool enable);
  // Hides the shot and the tackle arrow.
  void ResertShootPassTackleArrow();
  // Attaches or releases the ball keeping its world pose; bindFootBall is not touched.
  void SetFootParentNoIdentity(bool IsDaiQiu);
  // The hub's pass force factors (all zero without a hub).
  [[nodiscard]] ShootBallForce passBallForce() const;
  // The hero attribute "ShootPower" of m_SelectRoleId (0 without a hub).
  [[nodiscard]] float shootPower() const;
  // PVPRoleManager.GetShootBallPower's level picks the pass force factor, times shootPower; 0 (logged)
  // when the script gives no number.
  [[nodiscard]] float GetForwardForceFromDis() const;
  [[nodiscard]] static PoseRecord PosAndEulerToBytes(const Fixed3& pos, const Fixed3& rot) noexcept;

  // Sounds the scripts play; the remaining hooks of the older controller do nothing.
  void CreateFootAndEffect(int RoleId);
  void PlayAudio();
  void ChanQiuTeXiao(int roleIndex);
  // The landing effect after a dribble jump: its delayed half does nothing, so neither does it.
  void LuoDiEffect() noexcept {}

  [[nodiscard]] bool IsLeadController() const override { return true; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindHud();

  int wallTriggers_ = 0;
};

}  // namespace FrameSync

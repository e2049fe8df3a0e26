#pragma once
// The turn toward the goal before a charged shot (no machine registers it). At the local hero's
// entry the ball is stopped and released and the target goal chosen by the joystick hero's team
// and the half; the hero then turns toward the goal each step. Within 5 degrees, or once it has
// turned by the configured limit, it hands the goal point to the charged shot and asks for it;
// with the special shot's skill active it hands it to the special shot instead and lets the
// scripts play it (tip effect, then timeline 4), changing no state.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateShootReadyStalled final : public SyncActionState {
 public:
  static constexpr float kAimedDegrees = 5.0f;
  static constexpr int kBaiBuChuanYangTip = 1;       // FightTipEffect.BaiBuChuanYang
  static constexpr int kBaiBuChuanYangTimeline = 4;

  explicit SyncRoleStateShootReadyStalled(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::ShootReadyStalled) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override {}

  [[nodiscard]] float rotateSpeed() const { return ConfigRoleAttr("DaiQiuRotate"); }

  engine::Vector3 goalPos;
  bool inShootBall = false;
  engine::Vector3 Goal;
  engine::Vector3 footBallPos;
  engine::Vector3 Tmp;
  engine::Ref<LeadCtrl> lc;
  float currentTurnAngle = 0.0f;
  float startAngle = 0.0f;

 private:
  // Hands the goal point to the state under `shot`, when the machine holds one.
  void HandGoalTo(RoleState shot) const;
  [[nodiscard]] float AngleToGoal() const;
};

}  // namespace FrameSync

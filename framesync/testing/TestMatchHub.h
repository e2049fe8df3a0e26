#pragma once
// The battle hub as tests set it up: a ball, a local hero, a move joystick, fixed configuration
// numbers (pass force factors 1, 2, 3, 4; the local hero's "ShootPower" 120 and "DaiQiuSpeed"
// dribbleSpeed), any hero's further attributes from `attributes`, the ball-play flags and the shot
// configuration as plain fields; the aiming flag is kept in inShoot. Installed for its lifetime.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"

namespace FrameSync::testing_support {

class TestMatchHub final : public MatchHub {
 public:
  TestMatchHub() { Install(this); }
  TestMatchHub(const TestMatchHub&) = delete;
  TestMatchHub& operator=(const TestMatchHub&) = delete;
  ~TestMatchHub() { Install(nullptr); }

  [[nodiscard]] FrameSyncBall* footBall() const override { return ball; }
  [[nodiscard]] bool IsDaiQiu() const override { return daiQiu; }
  [[nodiscard]] bool IsInPassBall() const override { return inPass; }
  [[nodiscard]] SyncJoystick* joystickObj() const override { return joystick; }
  [[nodiscard]] CtrlBase* LocalRole() const override { return local; }
  [[nodiscard]] ShootBallForce PassBallForce() const override { return {1.0f, 2.0f, 3.0f, 4.0f}; }
  [[nodiscard]] FootBallRigBodyAttr BallBodyAttr() const override { return {0.45f, 0.1f, 0.2f, 50.0f}; }
  [[nodiscard]] float HeroAttribute(int heroId, std::string_view name) const override {
    if (const auto found = attributes.find({heroId, std::string(name)}); found != attributes.end())
      return found->second;
    if (local == nullptr || heroId != local->m_SelectRoleId) return 0.0f;
    if (name == "ShootPower") return 120.0f;
    if (name == "DaiQiuSpeed") return dribbleSpeed;
    return 0.0f;
  }
  void SetInShoot(bool IsShow) override { inShoot = IsShow; }
  [[nodiscard]] float FootCamSpeed() const override { return footCamSpeed; }

  void SetIsDaiQiu(bool value) override { daiQiu = value; }
  [[nodiscard]] bool IsCanPickBall() const override { return canPickBall; }
  void SetIsCanPickBall(bool value) override { canPickBall = value; }
  [[nodiscard]] bool IsInSpeedTest() const override { return speedTest; }
  void SetIsInSpeedTest(bool value) override { speedTest = value; }
  [[nodiscard]] physfix::PhysFixed GetBallDis() const override { return ballDis; }
  [[nodiscard]] physfix::PhysFixed GetBallHigh() const override { return ballHigh; }
  [[nodiscard]] engine::Vector3 JoystickDir() const override { return joystickDir; }
  void SetJoystickEnable(bool enable) override { joystickEnabled = enable; }
  [[nodiscard]] bool IsShiXueTieWei() const override { return shiXueTieWei; }
  [[nodiscard]] bool IsFirstHalf() const override { return firstHalf; }
  [[nodiscard]] bool IsBaiBuChuanYang() const override { return baiBuChuanYang; }
  [[nodiscard]] engine::Vector3 GoalPosition(bool right) const override { return right ? rightGoal : leftGoal; }
  [[nodiscard]] ShotConfig Shot() const override { return shot; }

  FrameSyncBall* ball = nullptr;
  CtrlBase* local = nullptr;
  SyncJoystick* joystick = nullptr;
  bool daiQiu = false;
  bool inPass = false;
  bool inShoot = false;
  float footCamSpeed = 3.0f;
  float dribbleSpeed = 3.5f;
  // Further attributes by (hero id, name).
  std::map<std::pair<int, std::string>, float> attributes;
  bool canPickBall = true;
  bool speedTest = false;
  physfix::PhysFixed ballDis = physfix::PhysFixed::FromFloat(0.55f);
  physfix::PhysFixed ballHigh = physfix::PhysFixed::FromFloat(0.2f);
  engine::Vector3 joystickDir;
  bool joystickEnabled = true;
  bool shiXueTieWei = false;
  bool firstHalf = true;
  bool baiBuChuanYang = false;
  // Goals at z = +-30 with posts 3.5 either side at height 0 and the bands 4, 18, 32.
  engine::Vector3 rightGoal{0, 0, 30};
  engine::Vector3 leftGoal{0, 0, -30};
  ShotConfig shot{4.0f, 18.0f, 32.0f, 90.0f, 0.5f, 1.0f, 2.0f, 1.0f,
                  {3.5f, 0, -30}, {-3.5f, 0, -30}, {-3.5f, 0, 30}, {3.5f, 0, 30}};
};

}  // namespace FrameSync::testing_support

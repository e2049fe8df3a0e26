#pragma once
// The lob pad (not polled by the fight panel): aims like the shoot pad, with the shoot pad's
// minShootBallScale and a drag length limited to half its width; a tap without a drag is a trip
// (isTripBall). Listens while enabled to 10106 m_SendDataInterceptionCheck (bool, isInterception;
// other payloads ignored) and to the running match's EventFootBallRight (canPassBall: the local
// player holds the ball). Its aiming-area objects show only while it is dragged. Main thread only.
#include "match/controls/AimingPad.h"

namespace Match {

class HighBallJoystickCtrl final : public JoystickBase<HighBallJoystickCtrl, AimingPad>,
                                   public ui::IPointerClickHandler {
 public:
  static constexpr const char* kClassName = "HighBallJoystickCtrl";

  bool canPassBall = false;

  [[nodiscard]] bool isTripBall() const noexcept { return isTripBall_; }
  void SetTripBall(bool trip) noexcept { isTripBall_ = trip; }
  [[nodiscard]] bool isInterception() const noexcept { return isInterception_; }
  void SetInterception(bool interception) noexcept { isInterception_ = interception; }

  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;
  void OnPointerClick(ui::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnInterceptionCheck(const std::any& payload);

  bool isTripBall_ = false;
  bool isInterception_ = false;
};

}  // namespace Match

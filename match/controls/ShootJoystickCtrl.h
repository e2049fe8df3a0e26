#pragma once
// The shoot / pass pad of the fight panel. Beside the aiming it shares with the lob pad:
//   taps   pointer down starts a timer; 0.05 s into the press kickDown is raised (once per press),
//          0.1 s in kickTouch; a drag or the pointer going up cancels the gesture. kickDown and
//          kickUp are read and cleared by input polling, kickTouch lasts until the finger goes up.
//   power  shootBallScale from minShootBallScale at rest to 1 at 300 pixels of drag.
//   cancel a release with the knob over the cancel image sends no shot.
//   auto   a ball that reaches the local player during a drag is shot at once with the current
//          direction and power (the cancel area ignored); the finger's real release then does
//          nothing, and the next drag clears the state.
// Events sent besides the aiming ones: 10102 m_SendDataPassBallRoleTran (no payload) and 10110
// m_VacuityByShootJoyOnOtherOpUI (bool: true while dragging, for the panel's fading). Listens to the
// running match's EventFootBallRight (hasBall) while enabled. Main thread only.
#include "match/controls/AimingPad.h"

namespace Match {

class ShootJoystickCtrl : public JoystickBase<ShootJoystickCtrl, AimingPad>,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler {
 public:
  static constexpr const char* kClassName = "ShootJoystickCtrl";
  static constexpr float kLimitDis = 300.0f;

  bool hasBall = false;  // the local player holds the ball
  bool autoShootBall = false;  // the ball has just reached the local player
  bool inAutoShootBallState = false;  // an automatic shot fired during this drag
  float maxShootBallDis = 18.5f;  // the longest shot the aiming line draws
  float minShootBallScale = 0.0f;
  bool kickDown = false, kickUp = false, kickTouch = false;
  float minTriggerKickTouchDTime = 0.1f;
  float minTriggerKickDownDTime = 0.05f;
  float triggerKickDownTime = 0.0f;  // game time of the last press
  bool clickDown = false, kickDownTrigger = false;

  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;
  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

  // As the pads, and "minShootBallScale", "maxShootBallDis".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ClearTaps() noexcept;
  // The release: trigger, closing events, state back to rest. `cancellable`: a release over the
  // cancel image cancels the shot.
  void Release(ui::PointerEventData& data, bool cancellable);
  void SendReleaseEvents() const;
};

}  // namespace Match

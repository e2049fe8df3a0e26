#pragma once
// What the shoot pad and the lob pad share on top of the generic pad: the shot power from the drag
// length, the cancel area shown while dragging, the objects shown with the aiming area, and the
// aiming events the ground lines listen to. Main thread only.
//
// Aiming events on GameDispatcher, as the aiming lines read them:
//   10103 m_SendDataShootDir                     engine::Vector3  m_ShootDir (screen pixels, z 0)
//   10104 m_SendDataOpShootScale                 float            shootBallScale, 0..1
//   10107 m_ShowOrHideShootBallTowardLine        bool             show the shot line
//   10108 m_SetShootBallTowardLineToPassBallState bool            pass colour (a team-mate is in the shot area)
// Listened to while enabled: 10008 m_SendDataTeamRoleCheck (bool, a team-mate is in the shot area;
// other payloads are ignored) and the running match's EventShowOnePassBallLine for a local slot.
#include <any>
#include <cstdint>
#include <vector>

#include "match/controls/JoystickBase.h"
#include "net/BusHandler.h"

namespace Match {

class AimingPad : public JoystickPad {
 public:
  engine::Ref<ui::RectTransform> noOpArea;  // kept for the templates; nothing reads it
  float minOpDis = 0.0f;                    // drag length below which the shot line is hidden
  engine::Ref<ui::RectTransform> cancel;    // shown while dragging
  engine::Ref<ui::RectTransform> cancel_Image;
  // A release with the knob this close (UI world units) to cancel_Image cancels the shot.
  float cancelSize = 1.2f;
  std::vector<engine::Ref<engine::GameObject>> showOpAreaObjs;
  bool hasTeamRoleInCheckBox = false;

  [[nodiscard]] float shootBallScale() const noexcept { return shootBallScale_; }
  [[nodiscard]] bool showPassBallLine() const noexcept { return showPassBallLine_; }
  void SetShowPassBallLine(bool show) noexcept { showPassBallLine_ = show; }

  // "cancelSize".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  // Shot power at this drag: minScale at minOpDis, 1 at m_limitDis.
  void UpdatePower(float minScale);
  // The drag step's events: direction and power, then the shot line (shown past minOpDis, in pass
  // colour when `passColour` applies).
  void SendAim(bool passColour) const;
  // Whether the knob is over the cancel image (measured before the knob returns).
  [[nodiscard]] bool KnobOverCancel() const;
  void ShowCancel(bool show);
  void ShowOpAreaObjs(bool show);
  // The 10008 listener and the pass-line subscription.
  void ListenAiming();
  void StopListeningAiming();

  static void Send(std::uint16_t id, std::any payload);

 private:
  void OnTeamRoleCheck(const std::any& payload);

  float shootBallScale_ = 0.0f;
  bool showPassBallLine_ = false;
};

}  // namespace Match

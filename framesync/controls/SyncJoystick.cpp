/*
 * Publishes the hero's move direction in dir, with a dead zone around the centre, and zeroes it on
 * release.
 */
#include "framesync/controls/SyncJoystick.h"

#include <spdlog/spdlog.h>

#include "framesync/controls/ViewAngle.h"

namespace FrameSync {

void SyncJoystick::OnDrag(const ui::PointerEventData& data) {
  if (!m_JoyRole) return;
  const engine::Vector3 screenDir = FollowThumb(data);
  // FollowThumb has just refreshed radius, so it must run first. If the view angle fails, the knob
  // has already moved but dir keeps its last value.
  if (radius >= 0.5f) {
    const auto angle = CameraViewAngle();
    if (!angle) {
      spdlog::error("{}", angle.Error());
      return;
    }
    dir = RotateRound(screenDir, engine::Vector3::Zero(), engine::Vector3::Up(), angle.Value());
  }
  if (!Enable) spdlog::info("摇杆被锁");
}

void SyncJoystick::OnEndDrag(const ui::PointerEventData& /*data*/) {
  if (!m_JoyRole) return;
  dir = engine::Vector3::Zero();
  ReturnKnob();
}

}  // namespace FrameSync

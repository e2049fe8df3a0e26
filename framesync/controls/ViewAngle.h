#pragma once
// The view angle the frame-sync controls turn screen directions by: the number, in degrees, that
// the script function UIFightCtrl.GetCurCameraViewRotation returns (its text parsed as a decimal).
// Fails (with the reason) when the function is missing or returns no number. Main thread only.
#include "framework/util/Result.h"

namespace FrameSync {

[[nodiscard]] Corvane::Result<float> CameraViewAngle();

}  // namespace FrameSync

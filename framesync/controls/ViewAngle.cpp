/*
 * Gets the view angle by calling the scripts anew every time.
 */
#include "framesync/controls/ViewAngle.h"

#include "framesync/ScriptNumber.h"

namespace FrameSync {

Corvane::Result<float> CameraViewAngle() { return CallForNumber("UIFightCtrl", "GetCurCameraViewRotation"); }

}  // namespace FrameSync

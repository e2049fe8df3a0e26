#pragma once
// The trigger list on the local hero's shot check area (the object of the first box under
// "CheckAreaParent"), as the frame-sync path knows it: the match client's ShootBallCheckAreaCollider
// is one and keeps the other heroes inside. LeadCtrl takes it at its first frame. Main thread only.
#include "platform/engine/Component.h"

namespace FrameSync {

class ShotCheckArea : public engine::Behaviour {};

}  // namespace FrameSync

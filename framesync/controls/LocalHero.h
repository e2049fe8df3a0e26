#pragma once
// The local frame-sync hero as the controls reach it: the hub's move joystick's role. Null without a
// hub, joystick or role. Main thread only.
#include "framesync/MatchHub.h"
#include "framesync/roles/LeadCtrl.h"

namespace FrameSync {

[[nodiscard]] inline LeadCtrl* LocalHero() {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? dynamic_cast<LeadCtrl*>(hub->LocalRole()) : nullptr;
}

}  // namespace FrameSync

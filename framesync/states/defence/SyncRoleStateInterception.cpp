#include "framesync/states/defence/SyncRoleStateInterception.h"

#include <cstdlib>

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"

namespace FrameSync {

void SyncRoleStateInterception::OnEnter() {
  SwitchAnimator(true);
  lc = Lead();
  if (!lc) return;
  toInter2 = false;
  endActionNetFrame = StartFrame(RoleState::Interception) + 1;
  Ctrl()->interceptionSuccess = false;
}

void SyncRoleStateInterception::OnStay() {
  if (!lc || GetCurNetFrame() < endActionNetFrame) return;
  toInter2 = true;
  Send({127});
}

float SyncRoleStateInterceptionStalled::SlideDistance() const {
  const MatchHub* hub = MatchHub::Instance();
  if (hub == nullptr) return 0.0f;
  // The deterministic product goes through its decimal text, as the scripts read such numbers.
  return std::strtof((hub->GetBallDis() * 4).ToString().c_str(), nullptr);
}

}  // namespace FrameSync

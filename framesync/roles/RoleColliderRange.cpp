/*
 * Asks the hub for the tackle radius of the local role, whichever hero this record sits on.
 */
#include "framesync/roles/RoleColliderRange.h"

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"

namespace FrameSync {

float RoleColliderRange::m_disClamp() const {
  const MatchHub* hub = MatchHub::Instance();
  const CtrlBase* role = hub != nullptr ? hub->LocalRole() : nullptr;
  return role != nullptr ? hub->HeroAttribute(role->m_SelectRoleId, "ChanQiuRadius") : 0.0f;
}

}  // namespace FrameSync

/*
 * Carries a tackle through its start, slide and getting up. The first and last phase ask for what
 * follows by request instead of changing state themselves, and do so only where entry found a
 * LeadCtrl. The slide's motion comes from its base class; added here are the tackle effect and,
 * for one hero, the streak report on leaving.
 */
#include "framesync/states/defence/SyncRoleStateChanQiu.h"

#include <spdlog/spdlog.h>

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/SyncRoleStateMaker.h"
#include "framework/util/Util.h"

namespace FrameSync {

namespace {

void SwitchTackleEffect(const CtrlBase* ctrl, bool on) {
  if (Presentation::EffectBase* effect = ctrl != nullptr ? ctrl->m_CurChanQiuEffect.Get() : nullptr)
    effect->ChangeEmissionEnable(on);
}

}  // namespace

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateChanQiu>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateChanQiuStalled>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateChanQiuUp>(SyncRoleFSMMgr*);

void SyncRoleStateChanQiu::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (!lc) return;
  toChanQiu2 = false;
  FieldOfViewIn();
  // For a stored start of 200, frame 200 still waits and frame 201 sends the first request.
  endActionNetFrame = StartFrame(RoleState::ChanQiu) + 1;
}

void SyncRoleStateChanQiu::OnStay() {
  if (!lc || GetCurNetFrame() < endActionNetFrame) return;
  toChanQiu2 = true;
  Request({122});
}

void SyncRoleStateChanQiu::OnExit() {
  SwitchAnimator(false);
  if (lc) {
    SwitchTackleEffect(lc.Get(), false);
    FieldOfViewOut();
  }
  // Outside the lc test, since a remote hero has no LeadCtrl and its effect would otherwise not be
  // switched off here.
  SwitchTackleEffect(FindSyncCtrl(), false);
}

void SyncRoleStateChanQiuStalled::OnEnter() {
  SyncRoleStateSlide::OnEnter();
  if (lc) SwitchTackleEffect(lc.Get(), true);
}

void SyncRoleStateChanQiuStalled::OnExit() {
  SwitchAnimator(false);
  if (lc) {
    SwitchTackleEffect(lc.Get(), false);
    if (Ctrl()->m_SelectRoleId == kStreakHero) ReportStreak();
  }
  SwitchTackleEffect(FindSyncCtrl(), false);
}

// Turns the heroes in tackle range into one message to the scripts: clear the streak or add to it.
// While IsShiXueTieWei holds, clear() does nothing, so a miss leaves the count as it was, but
// additions still go through.
void SyncRoleStateChanQiuStalled::ReportStreak() const {
  const CtrlBase* ctrl = Ctrl();
  const MatchHub* hub = MatchHub::Instance();
  const bool shiXueTieWei = hub != nullptr && hub->IsShiXueTieWei();
  const std::vector<CtrlBase*> inRange = ctrl->GetColliderRange();
  const std::map<int, bool> cover = ctrl->GetTackleDic();
  const auto clear = [shiXueTieWei] {
    if (!shiXueTieWei) (void)Corvane::Util::CallMethod("PVPRoleManager", "ClearTackleSuccess");
  };
  const auto add = [](int tackles) {
    const ::lua::LuaValue count(tackles);
    (void)Corvane::Util::CallMethod("PVPRoleManager", "AddTackleSuccess", std::span(&count, 1));
  };
  if (inRange.empty()) {
    if (!shiXueTieWei) spdlog::error("没有铲到人=====>清空连续铲球数量数据");
    clear();
  } else if (inRange.size() == 1) {
    const CtrlBase* role = inRange.front();
    const auto found = role != nullptr ? cover.find(role->m_PlayerId) : cover.end();
    // A hero recorded as true clears the streak; one recorded as false, or not recorded, adds 1.
    if (found != cover.end() && found->second) {
      clear();
    } else {
      add(1);
    }
  } else {
    // Counts the non-null heroes without an entry in the record: three in range, one of them
    // recorded, sends 2. A result of 0 is sent as well.
    int uncovered = 0;
    for (const CtrlBase* role : inRange)
      if (role != nullptr && !cover.contains(role->m_PlayerId)) ++uncovered;
    add(uncovered);
  }
}

void SyncRoleStateChanQiuUp::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (!lc) return;
  toStop = false;
  toWalk = false;
  endActionNetFrame = StartFrame(RoleState::ChanQiuUp) + 1;
}

void SyncRoleStateChanQiuUp::OnStay() {
  if (!lc) return;
  if (toStop) {
    Request({104});
    return;
  }
  if (!toWalk) {
    if (GetCurNetFrame() < endActionNetFrame) return;
    const engine::Vector3 dir = JoyDir();
    if (dir == engine::Vector3{}) {
      toStop = true;
      Request({104});
      return;
    }
    // Fixes the direction once: later steps skip the joystick and send the same angles, even after
    // it is released.
    toWalk = true;
    toWalkAngle = LookAngles(dir);
  }
  Request({105, toWalkAngle});
}

}  // namespace FrameSync

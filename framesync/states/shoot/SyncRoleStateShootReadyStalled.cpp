/*
 * Prepares a shot at the goal and passes the goal point on to the state that will take it. Entry
 * stops the ball, picks the goal, records the starting angle and asks for ShootStrength straight
 * away. Steps that still run in this state turn the hero until it is aimed or has used up its turn
 * limit, then choose between the charged and the special shot. Each goal hand-over comes before
 * the state change, because the next state aims from that point.
 */
#include "framesync/states/shoot/SyncRoleStateShootReadyStalled.h"

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/states/shoot/SyncRoleStateBaiBuChuanYangShootStrength.h"
#include "framesync/states/shoot/SyncRoleStateShootStrength.h"
#include "framework/util/Util.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace FrameSync {

// Writes into the other state's object. A missing entry leaves a null pointer, on which both casts
// yield null, so nothing is written.
void SyncRoleStateShootReadyStalled::HandGoalTo(RoleState shot) const {
  const auto found = CurrRoleFSMMgr->m_RoleStateDic.find(shot);
  SyncRoleStateAbstract* state = found != CurrRoleFSMMgr->m_RoleStateDic.end() ? found->second.get() : nullptr;
  if (auto* strength = dynamic_cast<SyncRoleStateShootStrength*>(state)) strength->m_GoalPos = goalPos;
  if (auto* special = dynamic_cast<SyncRoleStateBaiBuChuanYangShootStrength*>(state)) special->m_GoalPos = goalPos;
}

// An unsigned angle between the hero's facing and the line from ball to goal, not from hero to
// goal.
float SyncRoleStateShootReadyStalled::AngleToGoal() const {
  return engine::Vector3::Angle(Ctrl()->GetGameObject()->GetTransform()->Forward(),
                                (goalPos - footBallPos).Normalized());
}

void SyncRoleStateShootReadyStalled::OnEnter() {
  inShootBall = false;
  currentTurnAngle = 0.0f;
  lc = FindLeadCtrl();
  const MatchHub* hub = MatchHub::Instance();
  FrameSyncBall* ball = Ball();
  if (!lc || ball == nullptr || hub->LocalRole() == nullptr) return;
  PlaySound("KaiShiZhuanShenSheMen");
  ball->RemoveFootBallAllVelocity();
  // Team 1 gets the right goal in the first half and the left in the second; a hero with another
  // flag gets the opposite.
  const bool rightGoal = (hub->LocalRole()->m_TeamFlag == 1) == hub->IsFirstHalf();
  Goal = hub->GoalPosition(rightGoal);
  goalPos = {Goal.x, 0.0f, Goal.z};
  footBallPos = ball->GetPosition();
  footBallPos.y = 0.0f;
  Tmp = footBallPos - goalPos;
  // Must follow goalPos and footBallPos, which AngleToGoal reads; both lie at height 0, so only
  // the horizontal turn counts.
  startAngle = AngleToGoal();
  lc->SetFootParent(false);
  HandGoalTo(RoleState::ShootStrength);
  CurrRoleFSMMgr->ChangeState(RoleState::ShootStrength);
}

void SyncRoleStateShootReadyStalled::OnStay() {
  if (!Drives() || inShootBall || !lc) return;
  const MatchHub* hub = MatchHub::Instance();
  const float angle = AngleToGoal();
  if (angle <= kAimedDegrees) {
    // The special branch changes no state, so without this latch the tip and timeline would start
    // again on each later step.
    inShootBall = true;
    lc->SetFootParent(false);
    if (hub->IsBaiBuChuanYang()) {
      HandGoalTo(RoleState::BaiBuChuanYangShootStrength);
      const ::lua::LuaValue tip(kBaiBuChuanYangTip);
      (void)Corvane::Util::CallMethod("DataManager", "SetGameTipEffect", std::span(&tip, 1));
      const ::lua::LuaValue timeline[] = {::lua::NativeObject::Borrow(Ctrl()), kBaiBuChuanYangTimeline};
      (void)Corvane::Util::CallMethod("PVPRoleManager", "PlayTimeline", timeline);
      return;
    }
    // Stored before the change because the charged shot reads it to widen its error: starting at
    // 70 degrees and now at 4, the hero has turned 66.
    currentTurnAngle = startAngle - angle;
    HandGoalTo(RoleState::ShootStrength);
    CurrRoleFSMMgr->ChangeState(RoleState::ShootStrength);
    return;
  }
  currentTurnAngle = startAngle - angle;
  // The limit ends the turn even when the aim is still off: from 90 degrees down to 28 is 62
  // turned, enough for a limit of 60.
  if (currentTurnAngle >= hub->Shot().maxTurnAngle) {
    lc->SetFootParent(false);
    HandGoalTo(RoleState::ShootStrength);
    CurrRoleFSMMgr->ChangeState(RoleState::ShootStrength);
    return;  // no turn after the change
  }
  engine::Transform* self = Ctrl()->GetGameObject()->GetTransform();
  self->SetRotation(engine::Quaternion::Lerp(self->Rotation(), engine::Quaternion::LookRotation(goalPos - footBallPos),
                                             engine::Time::FixedDeltaTime() * rotateSpeed()));
}

}  // namespace FrameSync

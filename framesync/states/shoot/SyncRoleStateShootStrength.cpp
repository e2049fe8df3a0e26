/*
 * Works out the charged shot: a direction with a random sideways error, and a separate power for
 * the ball. Entry does this only with a lead controller and a ball, combining the distance band,
 * the hero's come-in rates, its precision and the turn recorded by ShootReadyStalled. The clip's
 * end returns to play, and exit restores the collider, reports to the scripts and frees the ball
 * for pickup.
 */
#include "framesync/states/shoot/SyncRoleStateShootStrength.h"

#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/states/shoot/ShotBand.h"
#include "framesync/states/shoot/SyncRoleStateShootReadyStalled.h"
#include "framework/util/Util.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"

namespace FrameSync {

ShotConfig SyncRoleStateShootStrength::Config() {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->Shot() : ShotConfig{};
}

ShootBallForce SyncRoleStateShootStrength::passBallForce() {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->PassBallForce() : ShootBallForce{};
}

// Reads the turn left in the ShootReadyStalled object of the same machine; without such a state
// the turn counts as 0 and costs no precision.
float SyncRoleStateShootStrength::currentTurnAngle() const {
  const auto found = CurrRoleFSMMgr->m_RoleStateDic.find(RoleState::ShootReadyStalled);
  const auto* turn = found != CurrRoleFSMMgr->m_RoleStateDic.end()
                         ? dynamic_cast<const SyncRoleStateShootReadyStalled*>(found->second.get())
                         : nullptr;
  return turn != nullptr ? turn->currentTurnAngle : 0.0f;
}

float SyncRoleStateShootStrength::GetShootComeInAngle(engine::Vector3 fromVector, engine::Vector3 toVector,
                                                      engine::Vector3 upVector) noexcept {
  // The cross product's part along upVector gives the sign: from (1, 0, 0) to (0, 0, 1) with up
  // (0, 1, 0) is -90. Parallel vectors count as positive.
  const float side = engine::Vector3::Dot(upVector, engine::Vector3::Cross(fromVector, toVector));
  return engine::Vector3::Angle(fromVector, toVector) * (side < 0.0f ? -1.0f : 1.0f);
}

void SyncRoleStateShootStrength::GetShootBufferFormPrecision(float& offectAngle, float precision,
                                                             float minPrecision) const {
  const float turnLimit = maxTurnAngle();
  // Without a turn limit a turn costs no precision.
  const float turned = turnLimit > 0.0f ? 1.0f - (turnLimit - currentTurnAngle()) / turnLimit : 0.0f;
  // Scales the offset in place. With minimum 50, precision 75, a debuffer of 0.2 and 30 of 60
  // degrees turned, an offset of 4 becomes 4 * (0.5 + 0.2 * 0.5) = 2.4. Precision at the minimum
  // keeps the full offset, and twice the minimum leaves only the turn's share.
  offectAngle *= (1.0f - (precision - minPrecision) / minPrecision) + maxPrecisionDebuffer() * turned;
}

void SyncRoleStateShootStrength::GetForwardForceFromDis() const {
  if (FrameSyncBall* ball = Ball()) ball->SetShootHighPower(passBallForce().f4 * shootPower());
}

void SyncRoleStateShootStrength::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  FrameSyncBall* ball = Ball();
  if (!lc || ball == nullptr) return;
  // Paired with OnExit, which switches the collider on again.
  lc->SetBigLegBoxCollider(false);
  PlaySound("KaiShiXuLi");
  ball->SetProcress(1.0f);
  DrawShot(*ball);
  GetForwardForceFromDis();
}

void SyncRoleStateShootStrength::DrawShot(FrameSyncBall& ball) const {
  const MatchHub* hub = MatchHub::Instance();
  const ShotConfig config = hub->Shot();
  const engine::Vector3 at = ball.GetPosition();
  const engine::Vector3 toGoal{m_GoalPos.x - at.x, 0.0f, m_GoalPos.z - at.z};
  const ShotBand band = ShotBand::Of(toGoal.Magnitude(), config);
  const float rateMin = JoystickHeroAttribute("ComeIn" + band.Name() + "Min");
  const float rateMax = JoystickHeroAttribute("ComeIn" + band.Name() + "Max");
  const float precision = ConfigRoleAttr("ShootPrecision");
  // Must precede both draws below, the side and then the amount: the seed makes them repeatable
  // for a given frame, and an extra draw in between would change the result.
  engine::Random::InitState(GetCurNetFrame());

  // The team flag and the half select which goal's posts are measured, by the same rule
  // ShootReadyStalled uses for its goal point.
  const bool rightGoal = (Ctrl()->m_TeamFlag == 1) == hub->IsFirstHalf();
  const engine::Vector3 postLeft = rightGoal ? config.rightDoorFrameLeft : config.leftDoorFrameLeft;
  const engine::Vector3 postRight = rightGoal ? config.rightDoorFrameRight : config.leftDoorFrameRight;
  const auto postAngle = [&](engine::Vector3 post) {
    return GetShootComeInAngle({post.x - at.x, post.y, post.z - at.z}, toGoal, engine::Vector3::Up());
  };
  const float angles[2] = {postAngle(postLeft), postAngle(postRight)};

  const bool leftSide = engine::Random::Range(0, 2) == 1;
  const float angle = leftSide ? angles[0] : angles[1];
  const float a = std::abs(angle / rateMax);
  const float b = std::abs(angle / rateMin);
  spdlog::error("夹角：{}", angle);
  // Runs from a at t 0 to b at t 1 and extrapolates outside. Angle 20 with rates 2 and 4 gives a 5
  // and b 10, so t 0.5 allows 7.5 degrees and t 2 allows 15. A negative t, close to the goal,
  // moves the bound past a, away from b.
  float bound = a + band.t * (b - a);
  // A zero come-in rate would send the ball anywhere.
  if (!std::isfinite(bound)) {
    spdlog::error("come-in rates {} / {} give no shot offset", rateMin, rateMax);
    bound = 0.0f;
  }
  // The sign sends the error to the side of the chosen post; precision then rescales the amount.
  float offset = (leftSide ? -1.0f : 1.0f) * engine::Random::Range(0.0f, bound);
  GetShootBufferFormPrecision(offset, precision, kMinPrecision);
  // Turning about the vertical axis keeps the shot flat, and normalising drops the distance, so
  // this sets direction only.
  engine::Vector3 dir = engine::Quaternion::Euler(0.0f, offset, 0.0f) * toGoal;
  dir.y = 0.0f;
  ball.SetShootDir(dir.Normalized());
  spdlog::error("偏角：{}_{}", a, b);
  spdlog::error("偏移：{}", offset);
}

void SyncRoleStateShootStrength::OnStay() {
  if (Drives() && ClipReached("ShootStrength", 1.0f)) ReturnToPlay();
}

void SyncRoleStateShootStrength::OnExit() {
  // Looked up afresh rather than taken from lc; the instruction and the hub flags below do not
  // depend on it and are handled at every exit.
  if (LeadCtrl* local = FindLeadCtrl()) local->SetBigLegBoxCollider(true);
  SwitchAnimator(false);
  const ::lua::LuaValue done(kShotDoneInstruction);
  (void)Corvane::Util::CallMethod("RoomFrameManager", "SendPlayerInstruction", std::span(&done, 1));
  if (MatchHub* hub = MatchHub::Instance()) {
    // Clearing the held flag also makes a run-up state return to play on its next step.
    hub->SetIsDaiQiu(false);
    hub->SetIsCanPickBall(true);
  }
}

}  // namespace FrameSync

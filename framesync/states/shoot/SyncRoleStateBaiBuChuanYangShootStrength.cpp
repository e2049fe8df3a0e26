/*
 * Aims the special shot with random misses that depend on the flat distance to m_GoalPos, which
 * must be filled in before entry. Entry picks a sideways offset and a height by distance band,
 * sets the ball's direction and tells the scripts. OnStay then waits for the clip's end and
 * returns to play once.
 */
#include "framesync/states/shoot/SyncRoleStateBaiBuChuanYangShootStrength.h"

#include "framesync/FrameSyncBall.h"
#include "framesync/roles/LeadCtrl.h"
#include "framework/util/Util.h"
#include "platform/engine/Random.h"

namespace FrameSync {
namespace {

float Draw(float a, float b) { return engine::Random::Range(a, b); }
// A draw of either sign: [a, b] or [-b, -a].
float DrawEitherSide(float a, float b) { return engine::Random::Range(0, 2) == 1 ? Draw(a, b) : Draw(-b, -a); }

}  // namespace

// With the default limits, a shot from 11 units is halfway through the middle band, so its cap is
// 0.5 * 0.25 = 0.125; beyond 18 units the draw lies between 0.125 and 0.25.
float SyncRoleStateBaiBuChuanYangShootStrength::ResertUpForceFromDis(float dis) const {
  if (dis <= FullInGoalClampDis) return Draw(0.0f, 0.1f);
  if (dis <= HalfGroundClampDis)
    return Draw(0.0f, (dis - FullInGoalClampDis) / (HalfGroundClampDis - FullInGoalClampDis) * 0.25f);
  return Draw(0.0f, 0.125f) + 0.125f;
}

void SyncRoleStateBaiBuChuanYangShootStrength::OnEnter() {
  SwitchAnimator(true);
  // Cleared before the early return, so OnStay can end the clip even when no shot was aimed.
  FirstRun = false;
  FrameSyncBall* ball = Ball();
  if (FindLeadCtrl() == nullptr || ball == nullptr) return;
  PlaySound("KaiShiXuLi");
  ball->SetProcress(0.5f);
  const engine::Vector3 at = ball->GetPosition();
  const float d = engine::Vector3{m_GoalPos.x - at.x, 0.0f, m_GoalPos.z - at.z}.Magnitude();
  float side = 0.0f;  // straight at the goal point from close by
  float height = 0.0f;
  if (d > FullGroundClampDis) {
    side = DrawEitherSide(1.5f, 2.5f);
    height = Draw(0.0f, 1.5f);
  } else if (d > HalfGroundClampDis) {
    const float t = (d - HalfGroundClampDis) / (FullGroundClampDis - HalfGroundClampDis);
    // The near chance falls from about 40 percent at 18 units to none at 32; at 25 units t is 0.5
    // and the limit is 20 of 100.
    const bool near = Draw(0.0f, 100.0f) <= (1.0f - t) * 0.2f * 100.0f * 2.0f;
    side = near ? Draw(-1.0f, 1.0f) : DrawEitherSide(1.3f, 2.3f);
    height = near ? Draw(0.8f, 1.5f) : Draw(1.2f, 1.5f);
  } else if (d > FullInGoalClampDis) {
    const float t = (d - FullInGoalClampDis) / (HalfGroundClampDis - FullInGoalClampDis);
    // Here the near chance falls only from about 60 to 40 percent; at 11 units t is 0.5 and the
    // limit is 50 of 100.
    const bool near = Draw(0.0f, 100.0f) <= ((1.0f - t) * 0.1f + 0.2f) * 100.0f * 2.0f;
    side = near ? Draw(-1.0f, 1.0f) : DrawEitherSide(1.1f, 1.65f);
    height = near ? Draw(0.5f, 0.9f) : Draw(0.5f, 1.5f);
  }
  // The offset shifts the aim along world x, whatever the angle of the shot. The height affects
  // only the length used to normalise, since n.y is replaced by the separately drawn vertical
  // part.
  const engine::Vector3 n = engine::Vector3{m_GoalPos.x + side - at.x, height, m_GoalPos.z - at.z}.Normalized();
  ball->SetShootDir({n.x, ResertUpForceFromDis(d), n.z});
  (void)Corvane::Util::CallMethod("PVPRoleManager", "CheckShootStateBaiBuChuanYang");
}

void SyncRoleStateBaiBuChuanYangShootStrength::OnStay() {
  if (!Drives() || FirstRun || !ClipReached("BaiBuChuanYangShootStrength", 1.0f)) return;
  FirstRun = true;
  ReturnToPlay();
}

}  // namespace FrameSync

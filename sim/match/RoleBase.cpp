// RoleBase: look-up and initialisation (the ball is in RoleBall.cpp and RoleBallRelease.cpp, the
// action checks and turning in RoleChecks.cpp).
#include "sim/match/RoleBase.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/match/PlayerState.h"
#include "sim/record/RecordAsset.h"

namespace Sim {

namespace {

// The lower bound is applied last, so it wins if max is negative. With max 10, 12 becomes 10, -3
// becomes 0 and 4 stays 4.
[[nodiscard]] SimFixed ClampToZeroMax(SimFixed value, SimFixed max) noexcept {
  return SimFixed::Max(SimFixed::kZero, SimFixed::Min(value, max));
}

}  // namespace

// roleData must already be set when this is called, since InitRuntimeData looks the asset up
// through it. Team, player id and formation are not touched here.
void RoleBase::Init(simfw::Frame& frame, PlayerSlot slot, EntityHandle entity) noexcept {
  // Stored before InitRuntimeData, which names the slot in its error message.
  playerRef = slot;
  playerEntityRef = entity;
  if (PlayerState* state = PlayerState::GetInstance(frame, entity)) {
    state->shootBallBePreventEntity = EntityHandle{};
  }
  // Without a collider colliderR keeps its earlier value. ColliderPenaltyZoneCheck uses it as the
  // distance from the role's centre to its edge.
  if (const auto* collider = frame.GetComponent<simfw::SimCollider>(entity))
    colliderR = collider->BroadRadius();
  InitRuntimeData(frame);
  // Set after the runtime data and regardless of whether the asset was found.
  roleCanPickBall = SimBool::From(true);
}

// Works in two parts: first the flags and cooldown that need no asset, then the tuning copied from
// RoleData. The first part therefore holds even when the look-up fails. A new tuning field has to
// be added to the copy below, or it keeps whatever value the component already had.
void RoleBase::InitRuntimeData(simfw::Frame& frame) noexcept {
  RoleRuntimeData& runtime = roleRuntimeData;
  // The role starts without the ball, owned or glued; the two flags must agree, as BindBall only
  // glues an owned ball.
  runtime.football = SimBool{};
  runtime.bindBall = SimBool{};
  runtime.grabBallEnabled = SimBool::From(true);
  runtime.tripBallEnabled = SimBool::From(true);
  runtime.onePassBallEnabled = SimBool::From(true);
  runtime.autoPickBallEnabled = SimBool::From(true);
  // A raw fixed-point value: with 65536 units to one it is about 0.09999, just under a tenth of a
  // second.
  runtime.giveMeBallCDStepTime = SimFixed{6553};
  // Starts full, so the cooldown does not block the first GiveMeBall.
  runtime.giveMeBallCDTime = RoleConstData::giveMeBallCDMaxTime;
  const RoleData* found = FindAsset(frame, roleData);
  if (found == nullptr) {
    spdlog::error("role of slot {}: no RoleData asset {}", playerRef.Index(), roleData.Id().value);
    return;
  }
  // The asset is read through a const reference and copied by value, so later changes to the
  // runtime data affect this role alone.
  const RoleData& data = *found;
  runtime.bindBallPointOffset = data.bindBallPointOffset;
  // shootPower and shootBallV both start from the asset's shootBallV; from here on they are
  // separate values.
  runtime.shootPower = data.shootBallV;
  runtime.shootBallV = data.shootBallV;
  runtime.shootBallMinV = data.shootBallMinV;
  runtime.shootBallAngle = data.shootBallAngle;
  runtime.rotationSpeedShootBall = data.rotationSpeedShootBall;
  runtime.shootBallMaxLen = data.shootBallMaxLen;
  runtime.pickBallDis = data.pickBallDis;
  runtime.pickBallRotationSpeedRun = data.pickBallRotationSpeedRun;
  runtime.pickBallRotationSpeedWalkByBall = data.pickBallRotationSpeedWalkByBall;
  // Serves as the near limit of the one-touch checks: a ball at this distance or closer is refused
  // there.
  runtime.controlBallGroundDis = data.controlBallGroundDis;
  // These four reaches are chosen by state and by the side the ball is on in CanAutoPickBall.
  runtime.autoControlBallGroundDisForwardByWalkAndIdle = data.autoControlBallGroundDisForwardByWalkAndIdle;
  runtime.autoControlBallGroundDisBackByWalkAndIdle = data.autoControlBallGroundDisBackByWalkAndIdle;
  runtime.autoControlBallGroundDisForwardByRunAndTrack = data.autoControlBallGroundDisForwardByRunAndTrack;
  runtime.autoControlBallGroundDisBackByRunAndTrack = data.autoControlBallGroundDisBackByRunAndTrack;
  runtime.autoControlBallForwardAngle = data.autoControlBallForwardAngle;
  runtime.autoControlBallGroundMaxH = data.autoControlBallGroundMaxH;
  // The three lock times are read by SetAutoPickBallCD. The team and enemy times are this role's
  // own waits after somebody else shoots, and the self time is its wait after its own shot.
  runtime.autoControlBallTeamRoleTime = data.autoControlBallTeamRoleTime;
  runtime.autoControlBallEnemyRoleTime = data.autoControlBallEnemyRoleTime;
  runtime.autoControlBallSelfRoleTime = data.autoControlBallSelfRoleTime;
  runtime.contralBallSuccessDis = data.contralBallSuccessDis;
  runtime.contralBallSuccessAngleArea = data.contralBallSuccessAngleArea;
  runtime.tripBallV = data.tripBallV;
  runtime.bigTripBall = data.bigTripBall;
  runtime.moverSpeedTripBall = data.moverSpeedTripBall;
  runtime.oneTripBallAngleArea = data.oneTripBallAngleArea;
  runtime.rotationSpeedOneTripBall = data.rotationSpeedOneTripBall;
  runtime.oneTripBallMaxDis = data.oneTripBallMaxDis;
  runtime.onePassBallAngleArea = data.onePassBallAngleArea;
  runtime.rotationSpeedOnePassBall = data.rotationSpeedOnePassBall;
  runtime.onePassBallMaxDis = data.onePassBallMaxDis;
  runtime.moverSpeedTrackBallRun = data.moverSpeedTrackBallRun;
  runtime.rotationSpeedTrackBallWalk = data.rotationSpeedTrackBallWalk;
  runtime.rotationSpeedTrackBallRun = data.rotationSpeedTrackBallRun;
  runtime.moverSpeedWalk = data.moverSpeedWalk;
  runtime.rotationSpeedWalk = data.rotationSpeedWalk;
  runtime.moverSpeedRun = data.moverSpeedRun;
  runtime.rotationSpeedRun = data.rotationSpeedRun;
  runtime.holdBallRunReadyV = data.holdBallRunReadyV;
  runtime.moverSpeedHoldBallWalk = data.moverSpeedHoldBallWalk;
  runtime.rotationSpeedHoldBallWalk = data.rotationSpeedHoldBallWalk;
  runtime.moverSpeedHoldBallRun = data.moverSpeedHoldBallRun;
  runtime.rotationSpeedHoldBallRun = data.rotationSpeedHoldBallRun;
  runtime.tacklesSpeed = data.tacklesSpeed;
  runtime.tacklesDis = data.tacklesDis;
  runtime.tacklesSuccessDis = data.tacklesSuccessDis;
  runtime.tacklesSuccessAngleArea = data.tacklesSuccessAngleArea;
  runtime.tacklesGetBallAngleArea = data.tacklesGetBallAngleArea;
  runtime.tacklesFlyBallV = data.tacklesFlyBallV;
  runtime.beTacklesMoveSpeed = data.beTacklesMoveSpeed;
  runtime.grabBallSuccessDis = data.grabBallSuccessDis;
  runtime.grabBallSuccessAngleArea = data.grabBallSuccessAngleArea;
  // Upper limit for _runPower, and the amount PickBall refills to.
  runtime.runMaxPower = data.runMaxPower;
  runtime.runPowerResume = data.runPowerResume;
  runtime.runPowerResumeTime = data.runPowerResumeTime;
  runtime.runPowerResumeStepTime = data.runPowerResumeStepTime;
  runtime.runNeedPower = data.runNeedPower;
  runtime.runMinPower = data.runMinPower;
  runtime.runNeedPowerTime = data.runNeedPowerTime;
  runtime.runNeedPowerStepTime = data.runNeedPowerStepTime;
  runtime.holdBallRunMinPower = data.holdBallRunMinPower;
  runtime.holdBallRunNeedPower = data.holdBallRunNeedPower;
  runtime.holdBallRunNeedPowerTime = data.holdBallRunNeedPowerTime;
  runtime.holdBallRunNeedPowerStepTime = data.holdBallRunNeedPowerStepTime;
  runtime.holdBallPowerGainOnMinDis = data.holdBallPowerGainOnMinDis;
  runtime.noContorlPickBallMinV = data.noContorlPickBallMinV;
  // The names cross over here: the asset's beTacklesTime goes to tacklesFallTime, while the
  // runtime field called beTacklesTime starts at zero. The grab pair below does the same, so these
  // four must not be matched by name.
  runtime.beTacklesTime = SimFixed{};
  runtime.tacklesFallTime = data.beTacklesTime;
  runtime.beGrabBallTime = SimFixed{};
  runtime.grabBallTime = data.beGrabBallTime;
}

// The limit is read at the time of the call, so lowering tacklesMaxPower later does not cut a
// power already stored.
void RoleBase::_tacklesPower(SimFixed value) noexcept {
  roleRuntimeData.tacklesPower = ClampToZeroMax(value, roleRuntimeData.tacklesMaxPower);
}

// Only writes through this setter are clamped. PickBall assigns runPower directly, but with the
// limit itself.
void RoleBase::_runPower(SimFixed value) noexcept {
  roleRuntimeData.runPower = ClampToZeroMax(value, roleRuntimeData.runMaxPower);
}

// A step past the end lands exactly on the maximum: 9.95 plus 0.1 is stored as 10. GiveMeBall
// depends on this, as it compares for equality.
void RoleBase::_giveMeBallCDTime(SimFixed value) noexcept {
  roleRuntimeData.giveMeBallCDTime = ClampToZeroMax(value, RoleConstData::giveMeBallCDMaxTime);
}

}  // namespace Sim

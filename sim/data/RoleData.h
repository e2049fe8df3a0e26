/*
 * Holds one hero's tuning as plain fixed-point values and lists them by name for generic code. The
 * initialisers serve twice: they fill a new asset, and Validate takes its replacements from them
 * after a load. A changed initialiser therefore also changes what a zero in a loaded asset turns
 * into, for the four fields Validate checks.
 */
#pragma once
// The tuning data asset of one hero, looked up by the AssetId in RoleBase.roleData. Fields in the
// asset's declaration order; the initialisers are what a new asset holds (SimFixed raw values,
// 65536 = 1.0). Times in seconds, distances in world units, speeds in units per second, angles in
// degrees, rotation speeds as blend rates per second, powers in the role's power points.
#include <string_view>
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

// An integer in the braces is a raw value: SimFixed{65536} is 1.0, while SimFixed{1} is 1/65536.
// Every initialiser must stay a constant expression, because Validate builds a constexpr RoleData
// from them.
struct RoleData {
  static constexpr std::string_view kAssetName = "RoleData";

  // About (0, 0.17, 0.6). Many raw values here lie just under the round decimal, as 39318 / 65536
  // = 0.59995, so compare them with a tolerance and not for equality with 0.6.
  SimVector3 bindBallPointOffset{SimFixed{0}, SimFixed{11138}, SimFixed{39318}};
  // The shooting values are speeds of 17 and 8, an angle of 15 degrees, a blend rate of 120 and a
  // length of 20.
  SimFixed shootBallV{1114112};
  SimFixed shootBallMinV{524288};
  SimFixed shootBallAngle{983040};
  SimFixed rotationSpeedShootBall{7864320};
  SimFixed shootBallMaxLen{1310720};
  // About 0.7 units, followed by blend rates of 15 for the run and 10 for the walk.
  SimFixed pickBallDis{45871};
  SimFixed pickBallRotationSpeedRun{983040};
  SimFixed pickBallRotationSpeedWalkByBall{655360};
  SimFixed controlBallGroundDis{78642};
  // The four distances come in forward and back pairs: 1 and about 0.5 for walk and idle, 1 and
  // about 0.2 for run and track. The forward angle after them is 45 degrees and the height limit
  // about 0.5.
  SimFixed autoControlBallGroundDisForwardByWalkAndIdle{65536};
  SimFixed autoControlBallGroundDisBackByWalkAndIdle{32765};
  SimFixed autoControlBallGroundDisForwardByRunAndTrack{65536};
  SimFixed autoControlBallGroundDisBackByRunAndTrack{13106};
  SimFixed autoControlBallForwardAngle{2949120};
  SimFixed autoControlBallGroundMaxH{32765};
  // About 0.1, 0.3 and 0.2 seconds for team, enemy and self.
  SimFixed autoControlBallTeamRoleTime{6553};
  SimFixed autoControlBallEnemyRoleTime{19659};
  SimFixed autoControlBallSelfRoleTime{13106};
  SimFixed contralBallSuccessDis{78642};
  // 23592960 / 65536 = 360 degrees, a full turn, so by default this area leaves out no direction.
  SimFixed contralBallSuccessAngleArea{23592960};
  // The trip speeds are about 8.8, 10 and 6 units per second.
  SimFixed tripBallV{576712};
  SimFixed bigTripBall{655360};
  SimFixed moverSpeedTripBall{393216};
  // The one-touch values match for trip and pass, with a blend rate of 10 and a reach of about
  // 1.7, except for the angle areas: 45 degrees here, 60 for the pass.
  SimFixed oneTripBallAngleArea{2949120};
  SimFixed rotationSpeedOneTripBall{655360};
  SimFixed oneTripBallMaxDis{111407};
  SimFixed onePassBallAngleArea{3932160};
  SimFixed rotationSpeedOnePassBall{655360};
  SimFixed onePassBallMaxDis{111407};
  // 7 units per second, between the plain run's 6.5 and the 9 of a run with the ball.
  SimFixed moverSpeedTrackBallRun{458752};
  SimFixed rotationSpeedTrackBallWalk{262144};
  SimFixed rotationSpeedTrackBallRun{655360};
  // Walking is 2 units per second without the ball and about 2.05 with it; running is about 6.5
  // and 9.
  SimFixed moverSpeedWalk{131072};
  SimFixed rotationSpeedWalk{393216};
  SimFixed moverSpeedRun{425981};
  SimFixed rotationSpeedRun{655360};
  SimFixed holdBallRunReadyV{196608};
  SimFixed moverSpeedHoldBallWalk{134347};
  SimFixed rotationSpeedHoldBallWalk{393216};
  SimFixed moverSpeedHoldBallRun{589824};
  // A blend rate of 108, against 10 for the run without the ball.
  SimFixed rotationSpeedHoldBallRun{7077888};
  // A divisor, so it must not be zero; Validate puts 12.5 back. At that speed the 3.2 units of
  // tacklesDis would take 3.2 / 12.5 = 0.256 seconds.
  SimFixed tacklesSpeed{819197};
  SimFixed tacklesDis{209714};
  SimFixed tacklesSuccessDis{65536};
  // The two tackle areas differ: 90 degrees here and 45 for getting the ball.
  SimFixed tacklesSuccessAngleArea{5898240};
  SimFixed tacklesGetBallAngleArea{2949120};
  SimFixed tacklesFlyBallV{524288};
  SimFixed beTacklesMoveSpeed{294909};
  SimFixed beTacklesTime{131072};
  // About 1.5 units within 80 degrees, so longer but narrower than the tackle's 1 unit and 90
  // degrees.
  SimFixed grabBallSuccessDis{98301};
  SimFixed grabBallSuccessAngleArea{5242880};
  SimFixed beGrabBallTime{131072};
  // Powers are points, not seconds: the maximum is 6, and about 1.75 belongs to each resume period
  // of 1 second.
  SimFixed runMaxPower{393216};
  SimFixed runPowerResume{114682};
  SimFixed runPowerResumeTime{65536};
  SimFixed runPowerResumeStepTime{6553};
  SimFixed runNeedPower{196608};
  SimFixed runMinPower{131072};
  // A divisor guarded by Validate. With runNeedPower it gives 3 / 0.3, about 10 points per second;
  // the pair for running with the ball gives 4 / 0.2, about 20. Shortening a period therefore
  // raises its rate.
  SimFixed runNeedPowerTime{19659};
  // About 0.1 seconds, as are the other step times. Validate checks the periods but leaves the
  // step times as loaded.
  SimFixed runNeedPowerStepTime{6553};
  SimFixed holdBallRunMinPower{131072};
  SimFixed holdBallRunNeedPower{262144};
  SimFixed holdBallRunNeedPowerTime{13106};
  SimFixed holdBallRunNeedPowerStepTime{6553};
  // The cooldowns are about 0.6 seconds for grab, trip and one-touch trip, 1 for the one-touch
  // pass and 10 for calling for the ball.
  SimFixed grabBallCDTime{39318};
  SimFixed giveMeBallCDTime{655360};
  SimFixed giveMeBallCDStepTime{6553};
  SimFixed tripBallCDTime{39318};
  SimFixed oneTripBallCDTime{39318};
  SimFixed onePassBallCDTime{65536};
  // 3 power points, half of the default runMaxPower.
  SimFixed holdBallPowerGainOnMinDis{196608};
  SimFixed noContorlPickBallMinV{393216};

  // Pairs each member with its name as a string, in declaration order. A new field needs an entry
  // here too, or code that walks this tuple won't see it. The strings repeat the members' spelling
  // exactly, odd ones such as noContorlPickBallMinV included, so rename both together and mind any
  // data keyed by the old name.
  static constexpr auto Fields() {
    return std::make_tuple(
        F("bindBallPointOffset", &RoleData::bindBallPointOffset), F("shootBallV", &RoleData::shootBallV),
        F("shootBallMinV", &RoleData::shootBallMinV), F("shootBallAngle", &RoleData::shootBallAngle),
        F("rotationSpeedShootBall", &RoleData::rotationSpeedShootBall),
        F("shootBallMaxLen", &RoleData::shootBallMaxLen), F("pickBallDis", &RoleData::pickBallDis),
        F("pickBallRotationSpeedRun", &RoleData::pickBallRotationSpeedRun),
        F("pickBallRotationSpeedWalkByBall", &RoleData::pickBallRotationSpeedWalkByBall),
        F("controlBallGroundDis", &RoleData::controlBallGroundDis),
        F("autoControlBallGroundDisForwardByWalkAndIdle",
          &RoleData::autoControlBallGroundDisForwardByWalkAndIdle),
        F("autoControlBallGroundDisBackByWalkAndIdle", &RoleData::autoControlBallGroundDisBackByWalkAndIdle),
        F("autoControlBallGroundDisForwardByRunAndTrack",
          &RoleData::autoControlBallGroundDisForwardByRunAndTrack),
        F("autoControlBallGroundDisBackByRunAndTrack", &RoleData::autoControlBallGroundDisBackByRunAndTrack),
        F("autoControlBallForwardAngle", &RoleData::autoControlBallForwardAngle),
        F("autoControlBallGroundMaxH", &RoleData::autoControlBallGroundMaxH),
        F("autoControlBallTeamRoleTime", &RoleData::autoControlBallTeamRoleTime),
        F("autoControlBallEnemyRoleTime", &RoleData::autoControlBallEnemyRoleTime),
        F("autoControlBallSelfRoleTime", &RoleData::autoControlBallSelfRoleTime),
        F("contralBallSuccessDis", &RoleData::contralBallSuccessDis),
        F("contralBallSuccessAngleArea", &RoleData::contralBallSuccessAngleArea),
        F("tripBallV", &RoleData::tripBallV), F("bigTripBall", &RoleData::bigTripBall),
        F("moverSpeedTripBall", &RoleData::moverSpeedTripBall),
        F("oneTripBallAngleArea", &RoleData::oneTripBallAngleArea),
        F("rotationSpeedOneTripBall", &RoleData::rotationSpeedOneTripBall),
        F("oneTripBallMaxDis", &RoleData::oneTripBallMaxDis),
        F("onePassBallAngleArea", &RoleData::onePassBallAngleArea),
        F("rotationSpeedOnePassBall", &RoleData::rotationSpeedOnePassBall),
        F("onePassBallMaxDis", &RoleData::onePassBallMaxDis),
        F("moverSpeedTrackBallRun", &RoleData::moverSpeedTrackBallRun),
        F("rotationSpeedTrackBallWalk", &RoleData::rotationSpeedTrackBallWalk),
        F("rotationSpeedTrackBallRun", &RoleData::rotationSpeedTrackBallRun),
        F("moverSpeedWalk", &RoleData::moverSpeedWalk), F("rotationSpeedWalk", &RoleData::rotationSpeedWalk),
        F("moverSpeedRun", &RoleData::moverSpeedRun), F("rotationSpeedRun", &RoleData::rotationSpeedRun),
        F("holdBallRunReadyV", &RoleData::holdBallRunReadyV),
        F("moverSpeedHoldBallWalk", &RoleData::moverSpeedHoldBallWalk),
        F("rotationSpeedHoldBallWalk", &RoleData::rotationSpeedHoldBallWalk),
        F("moverSpeedHoldBallRun", &RoleData::moverSpeedHoldBallRun),
        F("rotationSpeedHoldBallRun", &RoleData::rotationSpeedHoldBallRun),
        F("tacklesSpeed", &RoleData::tacklesSpeed), F("tacklesDis", &RoleData::tacklesDis),
        F("tacklesSuccessDis", &RoleData::tacklesSuccessDis),
        F("tacklesSuccessAngleArea", &RoleData::tacklesSuccessAngleArea),
        F("tacklesGetBallAngleArea", &RoleData::tacklesGetBallAngleArea),
        F("tacklesFlyBallV", &RoleData::tacklesFlyBallV),
        F("beTacklesMoveSpeed", &RoleData::beTacklesMoveSpeed), F("beTacklesTime", &RoleData::beTacklesTime),
        F("grabBallSuccessDis", &RoleData::grabBallSuccessDis),
        F("grabBallSuccessAngleArea", &RoleData::grabBallSuccessAngleArea),
        F("beGrabBallTime", &RoleData::beGrabBallTime), F("runMaxPower", &RoleData::runMaxPower),
        F("runPowerResume", &RoleData::runPowerResume),
        F("runPowerResumeTime", &RoleData::runPowerResumeTime),
        F("runPowerResumeStepTime", &RoleData::runPowerResumeStepTime),
        F("runNeedPower", &RoleData::runNeedPower), F("runMinPower", &RoleData::runMinPower),
        F("runNeedPowerTime", &RoleData::runNeedPowerTime),
        F("runNeedPowerStepTime", &RoleData::runNeedPowerStepTime),
        F("holdBallRunMinPower", &RoleData::holdBallRunMinPower),
        F("holdBallRunNeedPower", &RoleData::holdBallRunNeedPower),
        F("holdBallRunNeedPowerTime", &RoleData::holdBallRunNeedPowerTime),
        F("holdBallRunNeedPowerStepTime", &RoleData::holdBallRunNeedPowerStepTime),
        F("grabBallCDTime", &RoleData::grabBallCDTime), F("giveMeBallCDTime", &RoleData::giveMeBallCDTime),
        F("giveMeBallCDStepTime", &RoleData::giveMeBallCDStepTime),
        F("tripBallCDTime", &RoleData::tripBallCDTime), F("oneTripBallCDTime", &RoleData::oneTripBallCDTime),
        F("onePassBallCDTime", &RoleData::onePassBallCDTime),
        F("holdBallPowerGainOnMinDis", &RoleData::holdBallPowerGainOnMinDis),
        F("noContorlPickBallMinV", &RoleData::noContorlPickBallMinV));
  }

  // After loading: the periods and the tackle speed divide other values; a zero one is logged and
  // replaced by a new asset's value.
  void Validate() noexcept;
};

}  // namespace Sim

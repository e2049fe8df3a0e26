/*
 * Keeps one role's values as a flat record and describes that record to code that walks it by
 * name. The members are held by value, so a write through one instance leaves other roles
 * untouched. Fields() pairs members with their serialised names through pointers to members, so
 * the same list fits any instance. Equality is generated from the declarations and does not go
 * through Fields(), so a new member is compared as soon as it is declared but is listed only when
 * added there by hand.
 */
#pragma once
// The tuning values, action powers, enable flags and cooldown values of one role, kept inside its
// RoleBase. Members are in serialised order: the six booleans, then the 83 SimFixed values, each group
// in ordinal order of the names, then bindBallPointOffset. Most values are copied from the hero's
// RoleData when the role is created (RoleBase::Init); the rest are runtime state or come from the
// role's entity template.
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

// A plain aggregate: it has no constructor, and no relation between members is enforced here.
// Nothing in it keeps runMinPower below runMaxPower, for instance, so whoever writes the values
// has to supply a consistent set.
struct RoleRuntimeData {
  // The flags form their own sorted block, and the alphabet starts again at the first SimFixed. A
  // new flag therefore belongs among these six, even when the values that share its prefix are far
  // below, as with grabBallEnabled and grabBallTime.
  SimBool autoPickBallEnabled;
  SimBool bindBall;
  SimBool football;
  SimBool grabBallEnabled;
  SimBool onePassBallEnabled;
  SimBool tripBallEnabled;
  SimFixed autoControlBallEnemyRoleTime;
  SimFixed autoControlBallForwardAngle;
  // Two choices crossed give four distances: Back or Forward, and RunAndTrack or WalkAndIdle. The
  // sort puts the direction first, so the two for RunAndTrack are the first and third of the
  // group, not neighbours.
  SimFixed autoControlBallGroundDisBackByRunAndTrack;
  SimFixed autoControlBallGroundDisBackByWalkAndIdle;
  SimFixed autoControlBallGroundDisForwardByRunAndTrack;
  SimFixed autoControlBallGroundDisForwardByWalkAndIdle;
  SimFixed autoControlBallGroundMaxH;
  SimFixed autoControlBallSelfRoleTime;
  SimFixed autoControlBallTeamRoleTime;
  SimFixed beGrabBallTime;
  // The beTackles values sort under b, well away from the tackles values near the end. A change
  // that touches both sides of a tackle has two blocks to look through.
  SimFixed beTacklesBallTime;
  SimFixed beTacklesMoveSpeed;
  SimFixed beTacklesTime;
  SimFixed bigTripBall;
  // The spelling contral is part of the sort key and is repeated in the name string in Fields().
  // Spelt control, this member and the next would sort after controlBallGroundDis, because G comes
  // before S, so a rename also moves them and changes the serialised names. The same care applies
  // to noContorlPickBallMinV.
  SimFixed contralBallSuccessAngleArea;
  SimFixed contralBallSuccessDis;
  SimFixed controlBallGroundDis;
  // StepTime sorts ahead of Time because S comes before T. The same pair recurs for
  // holdBallRunNeedPower, runNeedPower and runPowerResume. Both halves are SimFixed, so taking one
  // for the other compiles without complaint.
  SimFixed giveMeBallCDStepTime;
  SimFixed giveMeBallCDTime;
  SimFixed grabBallSuccessAngleArea;
  SimFixed grabBallSuccessDis;
  SimFixed grabBallTime;
  SimFixed holdBallPowerGainOnMinDis;
  SimFixed holdBallRunMinPower;
  SimFixed holdBallRunNeedPower;
  SimFixed holdBallRunNeedPowerStepTime;
  SimFixed holdBallRunNeedPowerTime;
  SimFixed holdBallRunReadyPower;
  SimFixed holdBallRunReadyV;
  SimFixed interceptionDis;
  SimFixed moverSpeedHoldBallRun;
  SimFixed moverSpeedHoldBallWalk;
  SimFixed moverSpeedRun;
  SimFixed moverSpeedTrackBallRun;
  SimFixed moverSpeedTripBall;
  SimFixed moverSpeedWalk;
  SimFixed noContorlPickBallMinV;
  SimFixed onePassBallAngleArea;
  SimFixed onePassBallMaxDis;
  SimFixed oneTripBallAngleArea;
  SimFixed oneTripBallMaxDis;
  SimFixed passBallPower;
  SimFixed pickBallDis;
  SimFixed pickBallMaxV;
  SimFixed pickBallRotationSpeedRun;
  SimFixed pickBallRotationSpeedWalkByBall;
  SimFixed rotationSpeedHoldBallRun;
  SimFixed rotationSpeedHoldBallWalk;
  SimFixed rotationSpeedOnePassBall;
  SimFixed rotationSpeedOneTripBall;
  SimFixed rotationSpeedRun;
  SimFixed rotationSpeedShootBall;
  SimFixed rotationSpeedTrackBallRun;
  SimFixed rotationSpeedTrackBallWalk;
  SimFixed rotationSpeedWalk;
  // The run, tackles and trackBall families each have a MaxPower, a NeedPower and a plain Power.
  // The holdBallRun family differs: it has MinPower, NeedPower and ReadyPower but no MaxPower, so
  // code written for one family does not carry over by name alone.
  SimFixed runMaxPower;
  SimFixed runMinPower;
  // Worked example of the order: a new SimFixed called runMinV would go just above this member,
  // since runMinPower sorts before runMinV and runMinV before runNeedPower. Its entry in Fields()
  // takes the same place.
  SimFixed runNeedPower;
  SimFixed runNeedPowerStepTime;
  SimFixed runNeedPowerTime;
  SimFixed runPower;
  SimFixed runPowerResume;
  SimFixed runPowerResumeStepTime;
  SimFixed runPowerResumeTime;
  SimFixed shootBallAngle;
  SimFixed shootBallMaxLen;
  SimFixed shootBallMinV;
  SimFixed shootBallV;
  SimFixed shootPower;
  SimFixed tacklesDis;
  SimFixed tacklesFallTime;
  SimFixed tacklesFlyBallV;
  SimFixed tacklesGetBallAngleArea;
  SimFixed tacklesMaxPower;
  SimFixed tacklesNeedPower;
  SimFixed tacklesPower;
  SimFixed tacklesSpeed;
  SimFixed tacklesSuccessAngleArea;
  SimFixed tacklesSuccessDis;
  SimFixed trackBallMaxPower;
  SimFixed trackBallNeedPower;
  SimFixed trackBallPower;
  SimFixed tripBallV;
  // Stands last because it is the one vector; by name alone it would sort among the b members.
  // Being local to the role, it must be turned by the role's rotation and added to its position to
  // give a world point: with no rotation, offset (0, 0, 1) on a role at (5, 0, 2) gives (5, 0, 3).
  SimVector3 bindBallPointOffset;  // the carried ball's foot point, local to the role

  // The tuple has 90 entries, 6 + 83 + 1, in declaration order. The name and the pointer of an
  // entry are written separately and the compiler does not compare them: pairing "runPower" with
  // &RoleRuntimeData::runPowerResume would still compile, as both members are SimFixed. After
  // adding a member, check the count, the place and both halves of the entry.
  static constexpr auto Fields() {
    return std::make_tuple(
        F("autoPickBallEnabled", &RoleRuntimeData::autoPickBallEnabled),
        F("bindBall", &RoleRuntimeData::bindBall), F("football", &RoleRuntimeData::football),
        F("grabBallEnabled", &RoleRuntimeData::grabBallEnabled),
        F("onePassBallEnabled", &RoleRuntimeData::onePassBallEnabled),
        F("tripBallEnabled", &RoleRuntimeData::tripBallEnabled),
        F("autoControlBallEnemyRoleTime", &RoleRuntimeData::autoControlBallEnemyRoleTime),
        F("autoControlBallForwardAngle", &RoleRuntimeData::autoControlBallForwardAngle),
        F("autoControlBallGroundDisBackByRunAndTrack",
          &RoleRuntimeData::autoControlBallGroundDisBackByRunAndTrack),
        F("autoControlBallGroundDisBackByWalkAndIdle",
          &RoleRuntimeData::autoControlBallGroundDisBackByWalkAndIdle),
        F("autoControlBallGroundDisForwardByRunAndTrack",
          &RoleRuntimeData::autoControlBallGroundDisForwardByRunAndTrack),
        F("autoControlBallGroundDisForwardByWalkAndIdle",
          &RoleRuntimeData::autoControlBallGroundDisForwardByWalkAndIdle),
        F("autoControlBallGroundMaxH", &RoleRuntimeData::autoControlBallGroundMaxH),
        F("autoControlBallSelfRoleTime", &RoleRuntimeData::autoControlBallSelfRoleTime),
        F("autoControlBallTeamRoleTime", &RoleRuntimeData::autoControlBallTeamRoleTime),
        F("beGrabBallTime", &RoleRuntimeData::beGrabBallTime),
        F("beTacklesBallTime", &RoleRuntimeData::beTacklesBallTime),
        F("beTacklesMoveSpeed", &RoleRuntimeData::beTacklesMoveSpeed),
        F("beTacklesTime", &RoleRuntimeData::beTacklesTime), F("bigTripBall", &RoleRuntimeData::bigTripBall),
        F("contralBallSuccessAngleArea", &RoleRuntimeData::contralBallSuccessAngleArea),
        F("contralBallSuccessDis", &RoleRuntimeData::contralBallSuccessDis),
        F("controlBallGroundDis", &RoleRuntimeData::controlBallGroundDis),
        F("giveMeBallCDStepTime", &RoleRuntimeData::giveMeBallCDStepTime),
        F("giveMeBallCDTime", &RoleRuntimeData::giveMeBallCDTime),
        F("grabBallSuccessAngleArea", &RoleRuntimeData::grabBallSuccessAngleArea),
        F("grabBallSuccessDis", &RoleRuntimeData::grabBallSuccessDis),
        F("grabBallTime", &RoleRuntimeData::grabBallTime),
        F("holdBallPowerGainOnMinDis", &RoleRuntimeData::holdBallPowerGainOnMinDis),
        F("holdBallRunMinPower", &RoleRuntimeData::holdBallRunMinPower),
        F("holdBallRunNeedPower", &RoleRuntimeData::holdBallRunNeedPower),
        F("holdBallRunNeedPowerStepTime", &RoleRuntimeData::holdBallRunNeedPowerStepTime),
        F("holdBallRunNeedPowerTime", &RoleRuntimeData::holdBallRunNeedPowerTime),
        F("holdBallRunReadyPower", &RoleRuntimeData::holdBallRunReadyPower),
        F("holdBallRunReadyV", &RoleRuntimeData::holdBallRunReadyV),
        F("interceptionDis", &RoleRuntimeData::interceptionDis),
        F("moverSpeedHoldBallRun", &RoleRuntimeData::moverSpeedHoldBallRun),
        F("moverSpeedHoldBallWalk", &RoleRuntimeData::moverSpeedHoldBallWalk),
        F("moverSpeedRun", &RoleRuntimeData::moverSpeedRun),
        F("moverSpeedTrackBallRun", &RoleRuntimeData::moverSpeedTrackBallRun),
        F("moverSpeedTripBall", &RoleRuntimeData::moverSpeedTripBall),
        F("moverSpeedWalk", &RoleRuntimeData::moverSpeedWalk),
        F("noContorlPickBallMinV", &RoleRuntimeData::noContorlPickBallMinV),
        F("onePassBallAngleArea", &RoleRuntimeData::onePassBallAngleArea),
        F("onePassBallMaxDis", &RoleRuntimeData::onePassBallMaxDis),
        F("oneTripBallAngleArea", &RoleRuntimeData::oneTripBallAngleArea),
        F("oneTripBallMaxDis", &RoleRuntimeData::oneTripBallMaxDis),
        F("passBallPower", &RoleRuntimeData::passBallPower), F("pickBallDis", &RoleRuntimeData::pickBallDis),
        F("pickBallMaxV", &RoleRuntimeData::pickBallMaxV),
        F("pickBallRotationSpeedRun", &RoleRuntimeData::pickBallRotationSpeedRun),
        F("pickBallRotationSpeedWalkByBall", &RoleRuntimeData::pickBallRotationSpeedWalkByBall),
        F("rotationSpeedHoldBallRun", &RoleRuntimeData::rotationSpeedHoldBallRun),
        F("rotationSpeedHoldBallWalk", &RoleRuntimeData::rotationSpeedHoldBallWalk),
        F("rotationSpeedOnePassBall", &RoleRuntimeData::rotationSpeedOnePassBall),
        F("rotationSpeedOneTripBall", &RoleRuntimeData::rotationSpeedOneTripBall),
        F("rotationSpeedRun", &RoleRuntimeData::rotationSpeedRun),
        F("rotationSpeedShootBall", &RoleRuntimeData::rotationSpeedShootBall),
        F("rotationSpeedTrackBallRun", &RoleRuntimeData::rotationSpeedTrackBallRun),
        F("rotationSpeedTrackBallWalk", &RoleRuntimeData::rotationSpeedTrackBallWalk),
        F("rotationSpeedWalk", &RoleRuntimeData::rotationSpeedWalk),
        F("runMaxPower", &RoleRuntimeData::runMaxPower), F("runMinPower", &RoleRuntimeData::runMinPower),
        F("runNeedPower", &RoleRuntimeData::runNeedPower),
        F("runNeedPowerStepTime", &RoleRuntimeData::runNeedPowerStepTime),
        F("runNeedPowerTime", &RoleRuntimeData::runNeedPowerTime), F("runPower", &RoleRuntimeData::runPower),
        F("runPowerResume", &RoleRuntimeData::runPowerResume),
        F("runPowerResumeStepTime", &RoleRuntimeData::runPowerResumeStepTime),
        F("runPowerResumeTime", &RoleRuntimeData::runPowerResumeTime),
        F("shootBallAngle", &RoleRuntimeData::shootBallAngle),
        F("shootBallMaxLen", &RoleRuntimeData::shootBallMaxLen),
        F("shootBallMinV", &RoleRuntimeData::shootBallMinV), F("shootBallV", &RoleRuntimeData::shootBallV),
        F("shootPower", &RoleRuntimeData::shootPower), F("tacklesDis", &RoleRuntimeData::tacklesDis),
        F("tacklesFallTime", &RoleRuntimeData::tacklesFallTime),
        F("tacklesFlyBallV", &RoleRuntimeData::tacklesFlyBallV),
        F("tacklesGetBallAngleArea", &RoleRuntimeData::tacklesGetBallAngleArea),
        F("tacklesMaxPower", &RoleRuntimeData::tacklesMaxPower),
        F("tacklesNeedPower", &RoleRuntimeData::tacklesNeedPower),
        F("tacklesPower", &RoleRuntimeData::tacklesPower), F("tacklesSpeed", &RoleRuntimeData::tacklesSpeed),
        F("tacklesSuccessAngleArea", &RoleRuntimeData::tacklesSuccessAngleArea),
        F("tacklesSuccessDis", &RoleRuntimeData::tacklesSuccessDis),
        F("trackBallMaxPower", &RoleRuntimeData::trackBallMaxPower),
        F("trackBallNeedPower", &RoleRuntimeData::trackBallNeedPower),
        F("trackBallPower", &RoleRuntimeData::trackBallPower), F("tripBallV", &RoleRuntimeData::tripBallV),
        F("bindBallPointOffset", &RoleRuntimeData::bindBallPointOffset));
  }
  // Compares member by member in declaration order and stops at the first difference. Runtime
  // state counts as much as the copied tuning values, so two roles of the same hero compare
  // unequal once a single flag differs.
  friend constexpr bool operator==(const RoleRuntimeData&, const RoleRuntimeData&) noexcept = default;
};

}  // namespace Sim

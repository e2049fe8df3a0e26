#pragma once
// The component of every role entity: who the role is (slot, team, place in the team, hero type)
// and its runtime tuning and state. Members in serialised order.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/data/RoleData.h"
#include "sim/match/RoleRuntimeData.h"
#include "sim/record/AssetRef.h"
#include "sim/record/Enums.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
struct SimBody;
}

namespace simfw {
struct SimTransform;
}

namespace Sim {

struct GameManager;
using AssetRefRoleData = AssetRef<RoleData>;

struct RoleConstData {
  // The maximum and the ready value of every role's give-me-ball cooldown (10 s).
  static constexpr SimFixed giveMeBallCDMaxTime{655360};
};

struct RoleBase {
  static constexpr std::string_view kPrototypeName = "RoleBase_Prototype";

  Formation formation = Formation::None;  // spawn-list selector
  std::int32_t playerId = 0;              // the account's player id, reported in events
  std::int32_t teamIndex = 0;             // place in the team; 1 = kick-off taker of the kicking team
  PlayerSlot playerRef;
  SimBool roleCanPickBall;
  RoleStandPositionEnum roleStandPositionEnum = RoleStandPositionEnum::None;
  RoleTypeEnum roleTypeEnum = RoleTypeEnum::FootBall;
  TeamFlag teamFlag = TeamFlag::None;
  AssetRefRoleData roleData;
  EntityHandle playerEntityRef;  // the role's own entity
  SimFixed colliderR;            // broad radius of the role's collider, world units
  RoleRuntimeData roleRuntimeData;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("formation", &RoleBase::formation), F("playerId", &RoleBase::playerId),
        F("teamIndex", &RoleBase::teamIndex), F("playerRef", &RoleBase::playerRef),
        F("roleCanPickBall", &RoleBase::roleCanPickBall),
        F("roleStandPositionEnum", &RoleBase::roleStandPositionEnum),
        F("roleTypeEnum", &RoleBase::roleTypeEnum), F("teamFlag", &RoleBase::teamFlag),
        F("roleData", &RoleBase::roleData), F("playerEntityRef", &RoleBase::playerEntityRef),
        F("colliderR", &RoleBase::colliderR), F("roleRuntimeData", &RoleBase::roleRuntimeData));
  }

  // The entity's component; nullptr when it has none.
  [[nodiscard]] static RoleBase* GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept;

  // Once, when the role entity is created for a slot: stores slot and entity, clears the entity's
  // PlayerState.shootBallBePreventEntity, takes the broad radius of its SimCollider, fills the runtime
  // data from the
  // RoleData asset and lets the role pick up loose balls. A missing RoleData asset is logged and
  // leaves the copied values as the template gave them.
  void Init(simfw::Frame& frame, PlayerSlot slot, EntityHandle entity) noexcept;

  [[nodiscard]] bool HasBall() const noexcept { return static_cast<bool>(roleRuntimeData.football); }

  // Ball possession (only what spawning and the dummy commands need so far).
  // Takes (pick) or gives up ownership of the ball; always true. Winning the ball from another slot
  // refills sprint power; giving it up frees it and tells the client (EventFSMBallAnimator 1).
  bool PickBall(simfw::Frame& frame, bool pick) noexcept;
  // Glues (bind) or unglues an owned ball to the foot point; false when the role does not own the ball
  // or the flag is already so. A bind on a verified tick updates the pass statistics. An unglued ball
  // is first drawn back toward the role until it is clear of the walls (ReleaseClearOfWalls).
  bool BindBall(simfw::Frame& frame, bool bind) noexcept;
  // Puts a glued ball exactly on the foot point, turning it toward the role's forward.
  void ToBindBall(simfw::Frame& frame) noexcept;
  // The role's position plus bindBallPointOffset rotated by the role's rotation.
  [[nodiscard]] SimVector3 GetBindBallPoint(simfw::Frame& frame) noexcept;
  // Draws a glued ball toward the foot point, blending by speed x tick time (clamped to 0..1, so a
  // long tick cannot throw the ball past the foot).
  void MoveBindBall(simfw::Frame& frame, SimFixed speed) noexcept;
  // Releases the ball along shootDir at `power` (world units per second): every role's automatic
  // pick-up is locked for its lock time, the role turns at once to shootDir (a zero direction keeps
  // its facing), the ball leaves the foot point loose; a kick while a kick-off is set up starts play
  // (ActiveOpenBall).
  void ShootBall(simfw::Frame& frame, SimVector3 shootDir, SimFixed power) noexcept;
  // Calls for the ball: only with the cooldown full and a team-mate holding the ball; then the
  // cooldown restarts and the client is told (EventFSMAnimator GiveMeBall, EventGiveMeBall).
  void GiveMeBall(simfw::Frame& frame) noexcept;

  // Action checks (read the frame only). Distances are 3D between entity positions unless told,
  // angles unsigned degrees.
  // A one-touch pass / knock-on of the loose ball: farther than controlBallGroundDis, within the
  // state's reach and within its half-angle of the forward on the ground plane.
  [[nodiscard]] bool OnePassBallCheck(simfw::Frame& frame) noexcept;
  [[nodiscard]] bool OneTripBallCheck(simfw::Frame& frame) noexcept;
  // The ball within successDis and within successAngleArea of dir.
  [[nodiscard]] bool PickBallCheck(simfw::Frame& frame, SimVector3 dir, SimFixed successDis,
                                   SimFixed successAngleArea) noexcept;
  // A slide tackle against `victim` reaches the ball: an opponent outside the tackle states while
  // tackles are allowed, ball in reach in front.
  [[nodiscard]] bool TracklesBallCheck(simfw::Frame& frame, EntityHandle victim, SimFixed successDis,
                                       SimFixed successAngleArea) noexcept;
  // The same for a steal, which tackles-allowed does not gate.
  [[nodiscard]] bool GrabBallCheck(simfw::Frame& frame, EntityHandle role, SimFixed successDis,
                                   SimFixed successAngleArea) noexcept;
  // A steal against anybody with the role's own reach; never while the ball is loose.
  [[nodiscard]] bool GrabBallCheck(simfw::Frame& frame) noexcept;
  // An opponent nearer than holdBallPowerGainOnMinDis.
  [[nodiscard]] bool HasEnemyGainOn(simfw::Frame& frame) noexcept;
  // The loose ball within pickBallDis on the ground plane and autoControlBallGroundMaxH in height.
  [[nodiscard]] bool CanPickBall(simfw::Frame& frame, EntityHandle football) noexcept;
  // 1 when the loose ball is within the automatic pick-up reach of the current state (front or back
  // sector), else 0.
  [[nodiscard]] int CanAutoPickBall(simfw::Frame& frame, EntityHandle football) noexcept;
  // The same for records the caller holds (the ball's and the role's transforms, the role's state),
  // while the ball may be picked up.
  [[nodiscard]] int CanAutoPickBall(const simfw::SimTransform& ball, const simfw::SimTransform& role,
                                    QFSMAnimatorEnum state) const noexcept;
  // 1, 2, 3: ControlBall, ControlBallChest, ControlBallHead; None otherwise.
  [[nodiscard]] static QFSMAnimatorEnum AutoPickBallSelected(int index) noexcept;
  // The ball no faster than noContorlPickBallMinV.
  [[nodiscard]] bool NoControlPickBallCheck(simfw::Frame& frame) noexcept;
  // A step along moveDir (colliderR + 0.09999 long) would touch a "PenaltyZoneCollider" collider;
  // moveSpeed does not enter the test.
  [[nodiscard]] bool ColliderPenaltyZoneCheck(simfw::Frame& frame, SimVector3 moveDir, SimFixed moveSpeed) noexcept;
  [[nodiscard]] static bool IsTriggerToStandPositionLimit(simfw::Frame& /*frame*/) noexcept { return false; }
  // World left when the role faces away from world right by more than 90 degrees, else world right.
  [[nodiscard]] SimVector3 GetStandPositionLimitMoveDir(simfw::Frame& frame) noexcept;

  // Turning: one blend per call toward the ball on the ground plane / toward shootDir, by
  // rotationSpeed x tick time clamped to 0..1. A zero direction keeps the rotation.
  void MoveToBall(simfw::Frame& frame, SimFixed rotationSpeed) noexcept;
  void MoveToShootDir(simfw::Frame& frame, SimVector3 shootDir, SimFixed rotationSpeed) noexcept;

  // Clamped accessors: 0..tacklesMaxPower, 0..runMaxPower, 0..RoleConstData::giveMeBallCDMaxTime.
  [[nodiscard]] SimFixed _tacklesPower() const noexcept { return roleRuntimeData.tacklesPower; }
  void _tacklesPower(SimFixed value) noexcept;
  [[nodiscard]] SimFixed _runPower() const noexcept { return roleRuntimeData.runPower; }
  void _runPower(SimFixed value) noexcept;
  [[nodiscard]] SimFixed _giveMeBallCDTime() const noexcept { return roleRuntimeData.giveMeBallCDTime; }
  void _giveMeBallCDTime(SimFixed value) noexcept;
  void _grabBallEnabled(bool value) noexcept { roleRuntimeData.grabBallEnabled = SimBool::From(value); }
  void _onePassBallEnabled(bool value) noexcept { roleRuntimeData.onePassBallEnabled = SimBool::From(value); }

 private:
  void InitRuntimeData(simfw::Frame& frame) noexcept;
  void SetAutoPickBallCD(simfw::Frame& frame, GameManager& gameManager) noexcept;
  // The foot point reaches past the face of a wall the role stands against, so a glued ball may be
  // inside the wall. Before it is let go it is moved back along the line from the role's axis (at
  // the ball's height) to where it is, to the last place clear of every static collider that stops
  // the ball; a ball already clear stays where it is.
  void ReleaseClearOfWalls(simfw::Frame& frame, const GameManager& game, const simfw::SimBody& body) noexcept;
  [[nodiscard]] bool OneTouchCheck(simfw::Frame& frame, SimFixed maxDis, SimFixed angleArea) noexcept;
};

inline RoleBase* RoleBase::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<RoleBase>(entity);
}

}  // namespace Sim

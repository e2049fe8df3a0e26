#pragma once
// A goal of the map: its trigger, the team credited when the ball enters it and the goal parts the
// ball reacts to. The detection rules act on the contacts forwarded by PhysicsSystem.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/physics/PhysicsSignals.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"
#include "sim/record/RecordHeap.h"

namespace Sim {

struct GoalCheck {
  static constexpr std::string_view kPrototypeName = "GoalCheck_Prototype";

  HeapList<EntityHandle> playGoalAnimatorPhysicsBodyList;
  HeapList<EntityHandle> reduceFootBallVPhysicsBodyList;
  TeamFlag comeInGoalTeamFlag = TeamFlag::None;
  std::int32_t pad = 0;    // always zero
  EntityHandle entityRef;  // the goal's trigger entity

  static constexpr auto Fields() {
    return std::make_tuple(F("playGoalAnimatorPhysicsBodyList", &GoalCheck::playGoalAnimatorPhysicsBodyList),
                           F("reduceFootBallVPhysicsBodyList", &GoalCheck::reduceFootBallVPhysicsBodyList),
                           F("comeInGoalTeamFlag", &GoalCheck::comeInGoalTeamFlag),
                           F("entityRef", &GoalCheck::entityRef));
  }
  void ClearPointers(simfw::Frame& frame) noexcept { FreeHeap(frame, *this); }

  // On a verified tick, the ball entering this goal's trigger scores for comeInGoalTeamFlag (which
  // the match ignores unless the ball is in play). Other triggers and other entities change nothing.
  void TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept;
  void TriggerExited(simfw::Frame& /*frame*/, const simfw::TriggerContact& /*contact*/) noexcept {}
  // On every tick: the ball striking a listed goal part has its velocity halved once per listing.
  void CollisionEntered(simfw::Frame& frame, const simfw::CollisionContact& contact) noexcept;
};

}  // namespace Sim

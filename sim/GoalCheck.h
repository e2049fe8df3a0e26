#pragma once
// A goal of the map: its trigger, the team credited when the ball enters it and the goal parts the
// ball reacts to. The detection rules act on the contacts forwarded by PhysicsSystem.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "sim/Enums.h"
#include "sim/Record.h"
#include "sim/RecordHeap.h"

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
};

}  // namespace Sim

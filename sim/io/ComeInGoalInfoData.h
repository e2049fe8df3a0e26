#pragma once
// The goal history: one entry per goal in scoring order over the whole match, never cleared. The
// client reads the lists from the verified frame at half time and game over.
#include <cstdint>
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

struct ComeInGoalInfoData {
  HeapList<std::int32_t> comeInGoalDescType;      // 1 = own goal, 0 = normal
  HeapList<std::int32_t> comeInGoalPlayerIdList;  // the scorer's playerId
  HeapList<SimFixed> comeInGoalTimeList;          // time left in the half, floored to whole seconds

  static constexpr auto Fields() {
    return std::make_tuple(F("comeInGoalDescType", &ComeInGoalInfoData::comeInGoalDescType),
                           F("comeInGoalPlayerIdList", &ComeInGoalInfoData::comeInGoalPlayerIdList),
                           F("comeInGoalTimeList", &ComeInGoalInfoData::comeInGoalTimeList));
  }
};

}  // namespace Sim

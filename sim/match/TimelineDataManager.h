#pragma once
// The singleton with the match's cut-scenes: the start-of-match scene and the celebrations of each
// hero type. Filled from the map; the game never changes it. Members in serialised order.
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "sim/data/TimelineData.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"
#include "sim/record/RecordHeap.h"

namespace simfw {
class AssetDatabase;
}

namespace Sim {

struct TimelineDataManager {
  static constexpr std::string_view kPrototypeName = "TimelineDataManager_Prototype";

  HeapDictionary<RoleTypeEnum, RoleTimelineData> roleTimelineDataList;
  std::int32_t pad = 0;  // always zero
  AssetRefTimelineData startGameTimelineData;

  static constexpr auto Fields() {
    return std::make_tuple(F("roleTimelineDataList", &TimelineDataManager::roleTimelineDataList),
                           F("startGameTimelineData", &TimelineDataManager::startGameTimelineData));
  }
  void ClearPointers(simfw::Frame& frame) noexcept { FreeHeap(frame, *this); }

  // The start-of-match scene; nullptr (logged) when the map names none that is loaded.
  [[nodiscard]] const TimelineData* GetGameStartTimelineData(simfw::Frame& frame) const noexcept;
  // The celebration `key` of a hero type; nullptr (logged) when the type, the key or the asset is
  // missing.
  [[nodiscard]] const TimelineData* GetRoleTimelineData(simfw::Frame& frame, RoleTypeEnum roleType,
                                                        std::int32_t key) const noexcept;
  // A celebration key of the hero type, drawn with the frame's generator (one draw, uniform over the
  // keys in dictionary order); nullopt (logged, no draw) when the type has no celebration.
  [[nodiscard]] std::optional<std::int32_t> GetPlayRoleTimelineRandomIndex(
      simfw::Frame& frame, RoleTypeEnum roleType) const noexcept;
};

}  // namespace Sim

/*
 * Looks up cut-scenes in two levels, hero type and then key, and resolves the asset reference
 * found there. A caller can draw a key with GetPlayRoleTimelineRandomIndex and pass it to
 * GetRoleTimelineData.
 */
#include "sim/match/TimelineDataManager.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/record/RecordAsset.h"

namespace Sim {

const TimelineData* TimelineDataManager::GetGameStartTimelineData(simfw::Frame& frame) const noexcept {
  const TimelineData* data = FindAsset(frame, startGameTimelineData);
  if (data == nullptr) spdlog::error("no start-of-match timeline {}", startGameTimelineData.Id().value);
  return data;
}

const TimelineData* TimelineDataManager::GetRoleTimelineData(simfw::Frame& frame, RoleTypeEnum roleType,
                                                             std::int32_t key) const noexcept {
  const RoleTimelineData* table = roleTimelineDataList.IsAllocated()
                                      ? frame.ResolveDictionary(roleTimelineDataList).TryGet(roleType)
                                      : nullptr;
  // Each step passes a null on to the next, so an absent type, table, key or asset ends in the
  // same single log message below.
  const AssetRefTimelineData* ref = table == nullptr || !table->data.IsAllocated()
                                        ? nullptr
                                        : frame.ResolveDictionary(table->data).TryGet(key);
  const TimelineData* data = ref == nullptr ? nullptr : FindAsset(frame, *ref);
  if (data == nullptr) {
    spdlog::error("no celebration timeline {} for hero type {}", key, static_cast<int>(roleType));
  }
  return data;
}

std::optional<std::int32_t> TimelineDataManager::GetPlayRoleTimelineRandomIndex(
    simfw::Frame& frame, RoleTypeEnum roleType) const noexcept {
  const RoleTimelineData* table = roleTimelineDataList.IsAllocated()
                                      ? frame.ResolveDictionary(roleTimelineDataList).TryGet(roleType)
                                      : nullptr;
  // The empty table is ruled out before the draw, since a range from 0 to 0 holds no index to
  // pick.
  if (table == nullptr || !table->data.IsAllocated() || frame.ResolveDictionary(table->data).Count() == 0) {
    spdlog::error("hero type {} has no celebration timeline", static_cast<int>(roleType));
    return std::nullopt;
  }
  const auto keys = frame.ResolveDictionary(table->data);
  const auto count = static_cast<std::int32_t>(keys.Count());
  // The upper bound is exclusive: three entries give 0, 1 or 2. The result is a position, not a
  // key, so with keys 4, 7 and 9 a draw of 1 returns 7.
  const std::int32_t i = frame.Rng().NextInt(0, count);
  return keys.begin()[i].key;
}

}  // namespace Sim

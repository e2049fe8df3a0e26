#pragma once
// Cut-scene data: the length of one scene (seconds), and the per-hero table of celebration scenes
// keyed by designer-chosen ints (not necessarily consecutive).
#include <cstdint>
#include <string_view>
#include <tuple>

#include "sim/record/AssetRef.h"
#include "sim/record/Record.h"

namespace Sim {

struct TimelineData {
  static constexpr std::string_view kAssetName = "TimelineData";

  SimFixed TotalLength;

  static constexpr auto Fields() { return std::make_tuple(F("TotalLength", &TimelineData::TotalLength)); }
};

using AssetRefTimelineData = AssetRef<TimelineData>;

struct RoleTimelineData {
  HeapDictionary<std::int32_t, AssetRefTimelineData> data;  // celebration key -> scene

  static constexpr auto Fields() { return std::make_tuple(F("data", &RoleTimelineData::data)); }
};

}  // namespace Sim

#pragma once
// Stand-position markers of the map. The component marks a marker entity by team and line; the two
// structs keep the marker lists in Sim::GameManager. They are carried in the match state and in
// snapshots; no rule reads them. Members in serialised order.
#include <string_view>
#include <tuple>

#include "sim/record/Enums.h"
#include "sim/record/Record.h"

namespace Sim {

struct RoleStandPosition {
  static constexpr std::string_view kPrototypeName = "RoleStandPosition_Prototype";

  RoleStandPositionEnum roleStandPositionEnum = RoleStandPositionEnum::None;
  TeamFlag teamFlag = TeamFlag::None;

  static constexpr auto Fields() {
    return std::make_tuple(F("roleStandPositionEnum", &RoleStandPosition::roleStandPositionEnum),
                           F("teamFlag", &RoleStandPosition::teamFlag));
  }
};

struct RoleStandPositionTeam {
  HeapList<EntityHandle> back;
  HeapList<SimFixed> backZ;
  HeapList<EntityHandle> forward;
  HeapList<SimFixed> forwardZ;
  HeapList<EntityHandle> midfield;
  HeapList<SimFixed> midfieldZ;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("back", &RoleStandPositionTeam::back), F("backZ", &RoleStandPositionTeam::backZ),
        F("forward", &RoleStandPositionTeam::forward), F("forwardZ", &RoleStandPositionTeam::forwardZ),
        F("midfield", &RoleStandPositionTeam::midfield), F("midfieldZ", &RoleStandPositionTeam::midfieldZ));
  }
};

struct RoleStandPositionConfig {
  RoleStandPositionTeam blueTeamStandPosition;
  RoleStandPositionTeam redTeamStandPosition;

  static constexpr auto Fields() {
    return std::make_tuple(F("blueTeamStandPosition", &RoleStandPositionConfig::blueTeamStandPosition),
                           F("redTeamStandPosition", &RoleStandPositionConfig::redTeamStandPosition));
  }
};

}  // namespace Sim

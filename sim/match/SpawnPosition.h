#pragma once
// Spawn and kick-off markers of the map, kept in Sim::GameManager. The RT lists are indexed by
// RoleBase.teamIndex (element 0 is never used); the ART lists are carried and not read. Members in
// serialised order.
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

struct SpawnPosition {
  HeapList<EntityHandle> blueARTPos;
  HeapList<EntityHandle> blueRTPos;
  HeapList<EntityHandle> redARTPos;
  HeapList<EntityHandle> redRTPos;
  EntityHandle blueOpenBallPos;  // where the blue kick-off taker stands
  EntityHandle redOpenBallPos;

  static constexpr auto Fields() {
    return std::make_tuple(F("blueARTPos", &SpawnPosition::blueARTPos),
                           F("blueRTPos", &SpawnPosition::blueRTPos),
                           F("redARTPos", &SpawnPosition::redARTPos), F("redRTPos", &SpawnPosition::redRTPos),
                           F("blueOpenBallPos", &SpawnPosition::blueOpenBallPos),
                           F("redOpenBallPos", &SpawnPosition::redOpenBallPos));
  }
};

}  // namespace Sim

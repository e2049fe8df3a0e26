#pragma once
// A penalty area of the map: its trigger, its blocking collider, the spot an ejected role is moved to,
// and the roles that entered it during play.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/physics/PhysicsSignals.h"
#include "sim/record/Record.h"
#include "sim/record/RecordHeap.h"

namespace Sim {

struct PenaltyZone {
  static constexpr std::string_view kPrototypeName = "PenaltyZone_Prototype";

  HeapList<EntityHandle> inZoneRoleList;
  std::int32_t pad = 0;  // always zero
  EntityHandle colliderEntityRef;
  EntityHandle outPosEntityRef;
  EntityHandle zoneEntityRef;

  static constexpr auto Fields() {
    return std::make_tuple(F("inZoneRoleList", &PenaltyZone::inZoneRoleList),
                           F("colliderEntityRef", &PenaltyZone::colliderEntityRef),
                           F("outPosEntityRef", &PenaltyZone::outPosEntityRef),
                           F("zoneEntityRef", &PenaltyZone::zoneEntityRef));
  }
  void ClearPointers(simfw::Frame& frame) noexcept { FreeHeap(frame, *this); }

  // Moves a listed role to the eject spot (keeping its rotation), unlists it and stops its zone
  // timers; a role not in the list is left alone.
  void OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept;

  // On verified ticks only: a free ball entering switches the blocking collider off, a role entering
  // during play is listed and its stay limit starts; the ball leaving switches the collider back on,
  // a role leaving is unlisted and its zone timers stop. Other triggers change nothing.
  void TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept;
  void TriggerExited(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept;

  // End of a half: stops the zone timers of every listed role (in list order), switches the blocking
  // collider on and empties the list.
  void Clear(simfw::Frame& frame) noexcept;

  // Allocates the list of roles inside (room for 8), replacing any earlier one.
  void Init(simfw::Frame& frame) noexcept {
    frame.FreeList(inZoneRoleList);
    frame.AllocateList(inZoneRoleList, 8);
  }
};

// The two penalty-zone entities, kept in Sim::GameManager. Members in serialised order.
struct PenaltyZoneEntityRef {
  EntityHandle blueZone;
  EntityHandle redZone;

  static constexpr auto Fields() {
    return std::make_tuple(F("blueZone", &PenaltyZoneEntityRef::blueZone),
                           F("redZone", &PenaltyZoneEntityRef::redZone));
  }
};

}  // namespace Sim

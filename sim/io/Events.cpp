/*
 * Looks up an event's name by id; an id outside the table is logged and yields an empty view.
 */
#include "sim/io/Events.h"

#include <spdlog/spdlog.h>

namespace Sim {

std::string_view GetEventType(int eventId) noexcept {
  if (eventId < 0 || eventId >= kEventTypeCount) {
    spdlog::error("event id {} out of range (eventID)", eventId);
    return {};
  }
  return kEventTypeNames[static_cast<std::size_t>(eventId)];
}

}  // namespace Sim

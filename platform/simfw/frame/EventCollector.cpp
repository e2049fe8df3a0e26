/*
 * Runs the collector's tick cycle: BeginTick rewinds the counters, raises fill records, and Seal
 * hashes those left to their callers to fill.
 */
#include "platform/simfw/frame/EventCollector.h"

#include <spdlog/spdlog.h>

namespace simfw {

EventCollector::EventCollector(std::uint32_t capacityPerTick)
    : records_(capacityPerTick), capacity_(capacityPerTick), unhashed_(capacityPerTick) {}

void EventCollector::BeginTick(std::int32_t tick, bool verified) noexcept {
  // Old records keep their bytes and type; Stamp reads that type to know how much of the payload
  // to clear.
  count_ = 0;
  unhashedCount_ = 0;
  tick_ = tick;
  verified_ = verified;
}

void EventCollector::Drop(const EventTypeInfo& type) const noexcept {
  spdlog::error("events: more than {} events in tick {}, event {} dropped", capacity_, tick_, type.id);
}

void EventCollector::Seal() noexcept {
  // Held in locals: the hash functions cannot be seen to leave the collector alone.
  for (EventRecord *const *record = unhashed_.data(), *const *end = record + unhashedCount_; record != end;
       ++record) {
    (*record)->hash = (*record)->type->hash((*record)->payload);
  }
}

}  // namespace simfw

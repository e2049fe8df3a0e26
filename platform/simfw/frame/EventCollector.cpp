#include "platform/simfw/frame/EventCollector.h"

#include <cstring>

#include <spdlog/spdlog.h>

namespace simfw {

EventCollector::EventCollector(std::uint32_t capacityPerTick) : records_(capacityPerTick) {}

void EventCollector::BeginTick(std::int32_t tick, bool verified) noexcept {
  count_ = 0;
  tick_ = tick;
  verified_ = verified;
}

EventRecord* EventCollector::Append(const EventTypeInfo& type) noexcept {
  if (count_ == records_.size()) {
    spdlog::error("events: more than {} events in tick {}, event {} dropped", records_.size(), tick_, type.id);
    return nullptr;
  }
  EventRecord& record = records_[count_++];
  record.type = &type;
  record.hash = 0;
  std::memset(record.payload, 0, sizeof(record.payload));
  return &record;
}

void EventCollector::Seal() noexcept {
  for (std::size_t i = 0; i < count_; ++i) records_[i].hash = records_[i].type->hash(records_[i].payload);
}

}  // namespace simfw

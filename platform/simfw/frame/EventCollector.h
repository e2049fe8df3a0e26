#pragma once
// The events raised while one tick is simulated. Room for a fixed number per tick, allocated once;
// raising beyond it drops the event with a logged error.
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/simfw/frame/SimEvent.h"

namespace simfw {

class EventCollector {
 public:
  explicit EventCollector(std::uint32_t capacityPerTick = 256);
  // Moved, never copied: the records still to be hashed are noted by their addresses, which a move
  // keeps and a copy would leave pointing into the original's records.
  EventCollector(const EventCollector&) = delete;
  EventCollector& operator=(const EventCollector&) = delete;
  EventCollector(EventCollector&&) noexcept = default;
  EventCollector& operator=(EventCollector&&) noexcept = default;

  void BeginTick(std::int32_t tick, bool verified) noexcept;
  // A zeroed event of type T stamped with id, flags and tick, to be filled by the caller and hashed
  // at Seal; nullptr for a synced event on a predicted tick, and when the tick's room is used up.
  template <SimEventType T>
  T* Raise() noexcept {
    EventRecord* record = Stamp<T>();
    if (record == nullptr) return nullptr;
    unhashed_[unhashedCount_++] = record;
    return reinterpret_cast<T*>(record->payload);
  }
  // The same event filled by fill(T&) and hashed on the spot, while its fields are still at hand:
  // Seal has nothing left to do for it. fill is not called, and false returned, where Raise<T>()
  // gives nullptr.
  template <SimEventType T, class Fill>
  bool Raise(Fill&& fill) noexcept {
    EventRecord* record = Stamp<T>();
    if (record == nullptr) return false;
    T& event = *reinterpret_cast<T*>(record->payload);
    fill(event);
    record->hash = event.Hash();
    return true;
  }
  // Computes the content hashes of the events filled by their callers, once the tick's systems are done.
  void Seal() noexcept;
  [[nodiscard]] std::span<const EventRecord> Records() const noexcept { return {records_.data(), count_}; }

 private:
  // The tick's next record holding a zeroed T stamped with id, flags and tick; its hash is left to
  // the raise or to Seal.
  template <SimEventType T>
  EventRecord* Stamp() noexcept {
    const EventTypeInfo& type = EventTypeOf<T>();
    if (type.synced && !verified_) return nullptr;
    if (count_ == capacity_) {
      Drop(type);
      return nullptr;
    }
    EventRecord& record = records_[count_++];
    // The payload is T over zeros: past T only what an earlier, larger event left needs clearing.
    if (record.type != nullptr && record.type->size > sizeof(T)) {
      std::memset(record.payload + sizeof(T), 0, record.type->size - sizeof(T));
    }
    // T{} leaves padding as it finds it; a T without any is written whole, and a memset before it
    // would only be stored over again.
    if constexpr (!std::has_unique_object_representations_v<T>) std::memset(record.payload, 0, sizeof(T));
    record.type = &type;
    T* event = new (record.payload) T{};
    event->id = T::kId;
    event->flags = kEventFlagServer | kEventFlagClient | (type.synced ? kEventFlagSynced : 0U);
    event->tick = tick_;
    return &record;
  }
  void Drop(const EventTypeInfo& type) const noexcept;

  std::vector<EventRecord> records_;
  // records_.size(), kept apart: every raise compares against it, and the vector's size is a division.
  std::size_t capacity_;
  std::size_t count_ = 0;
  // The tick's records raised to be filled by their callers, in raising order (records_ never grows).
  std::vector<EventRecord*> unhashed_;
  std::size_t unhashedCount_ = 0;
  std::int32_t tick_ = 0;
  bool verified_ = false;
};

}  // namespace simfw

#pragma once
// Delivers each tick's events to the client exactly once across predictions, rollbacks and
// verification:
// - a predicted simulation of tick t delivers the unsynced events not yet delivered for t (same
//   class + content hash); those delivered by an earlier simulation of t that this one no longer
//   raises are cancelled;
// - the verified simulation of t delivers its synced events, confirms (does not repeat) unsynced ones
//   already delivered for t, delivers the rest, and cancels the delivered ones it did not raise.
// Bookkeeping is a ring of per-tick buckets allocated once.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/simfw/frame/SimEvent.h"
#include "platform/simfw/session/SimEventBus.h"

namespace simfw {

class EventDispatcher {
 public:
  // `predictionTicks`: the most ticks a prediction runs ahead of the verified tick.
  EventDispatcher(SimEventBus& bus, std::uint32_t predictionTicks, std::uint32_t eventsPerTick);

  void DeliverPredicted(std::int32_t tick, std::span<const EventRecord> raised);
  void DeliverVerified(std::int32_t tick, std::span<const EventRecord> raised);

 private:
  struct Bucket {
    std::int32_t tick = -1;
    std::uint32_t count = 0;
  };
  // Matches `raised` against what was delivered for `tick`: delivers the unmatched, cancels the
  // delivered ones left unmatched; a predicted tick keeps the new delivered set, a verified one ends it.
  void Reconcile(std::int32_t tick, std::span<const EventRecord> raised, bool verified);

  SimEventBus& bus_;
  std::uint32_t eventsPerTick_;
  std::vector<Bucket> buckets_;
  std::vector<EventRecord> delivered_;  // buckets_.size() x eventsPerTick_
  std::vector<std::uint8_t> matched_;
  std::vector<EventRecord> scratch_;    // the surviving delivered set while a bucket is rebuilt
};

}  // namespace simfw

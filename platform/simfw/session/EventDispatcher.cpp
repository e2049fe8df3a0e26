/*
 * Compares the events a tick raises now with those already delivered for it, then publishes the
 * new ones and cancels the vanished ones. Predicted passes leave their set in the tick's bucket
 * for the next pass; the verified pass empties it.
 */
#include "platform/simfw/session/EventDispatcher.h"

#include <spdlog/spdlog.h>

namespace simfw {

EventDispatcher::EventDispatcher(SimEventBus& bus, std::uint32_t predictionTicks, std::uint32_t eventsPerTick)
    : bus_(bus),
      eventsPerTick_(eventsPerTick),
      buckets_(predictionTicks + 2),
      delivered_(buckets_.size() * eventsPerTick),
      matched_(eventsPerTick),
      scratch_(eventsPerTick) {}

void EventDispatcher::DeliverPredicted(std::int32_t tick, std::span<const EventRecord> raised) {
  Reconcile(tick, raised, false);
}

void EventDispatcher::DeliverVerified(std::int32_t tick, std::span<const EventRecord> raised) {
  Reconcile(tick, raised, true);
}

void EventDispatcher::Reconcile(std::int32_t tick, std::span<const EventRecord> raised, bool verified) {
  // With predictionTicks 6 there are 8 buckets, so tick 13 uses bucket 5 and replaces what tick 5
  // left there.
  const std::size_t at = static_cast<std::size_t>(tick) % buckets_.size();
  Bucket& bucket = buckets_[at];
  EventRecord* delivered = delivered_.data() + at * eventsPerTick_;
  if (bucket.tick != tick) bucket = Bucket{tick, 0};
  std::fill(matched_.begin(), matched_.end(), 0);

  std::uint32_t kept = 0;
  for (const EventRecord& event : raised) {
    // Synced events are published without matching, since the verified pass is the one that
    // delivers them.
    if (verified && event.type->synced) {
      bus_.Publish(event);
      continue;
    }
    bool seen = false;
    for (std::uint32_t i = 0; i < bucket.count; ++i) {
      // Each delivered record matches once, so two equal events need two earlier deliveries to
      // both count as seen.
      if (!matched_[i] && delivered[i].SameAs(event)) {
        matched_[i] = 1;
        seen = true;
        break;
      }
    }
    if (!seen) bus_.Publish(event);
    if (kept < eventsPerTick_) {
      scratch_[kept++] = event;
    } else {
      spdlog::error("events: more than {} unsynced events in tick {}; the excess may be delivered twice",
                    eventsPerTick_, tick);
    }
  }
  for (std::uint32_t i = 0; i < bucket.count; ++i) {
    if (!matched_[i]) bus_.PublishCanceled(delivered[i]);
  }
  if (verified) {
    bucket = Bucket{};  // the tick is final; nothing of it is delivered again
    return;
  }
  std::copy(scratch_.begin(), scratch_.begin() + kept, delivered);
  bucket.count = kept;
}

}  // namespace simfw

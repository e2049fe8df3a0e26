#pragma once
// The client's subscriptions to simulation events, per event class. Every occurrence is delivered to
// every handler of its class in subscription order, on the thread that steps the session (the main
// thread). Cancellation handlers hear of unsynced events that a later simulation of their tick no
// longer raised. Handlers may subscribe and unsubscribe while being called; a handler added during a
// delivery first hears the next event. A handler is called whether or not its listener is enabled:
// subscribing is what counts.
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/simfw/frame/SimEvent.h"

namespace simfw {

class SimEventBus {
 public:
  // The bus of the running game (the one the default SimRunner steps), where scene components
  // subscribe: the running game forwards every delivery of its own bus here.
  [[nodiscard]] static SimEventBus& Running();

  template <SimEventType T>
  void Subscribe(const void* listener, std::function<void(const T&)> handler) {
    Add(T::kId, listener, false,
        [handler = std::move(handler)](const EventRecord& r) { handler(r.As<T>()); });
  }
  template <SimEventType T>
  void SubscribeCanceled(const void* listener, std::function<void(const T&)> handler) {
    Add(T::kId, listener, true, [handler = std::move(handler)](const EventRecord& r) { handler(r.As<T>()); });
  }
  // Removes every handler of `listener` for T (deliveries and cancellations).
  template <SimEventType T>
  void Unsubscribe(const void* listener) {
    Remove(T::kId, listener);
  }
  // Removes every handler of `listener`.
  void UnsubscribeAll(const void* listener);

  void Publish(const EventRecord& record) { Call(record, false); }
  void PublishCanceled(const EventRecord& record) { Call(record, true); }

  // After its own handlers, every delivery also goes to `next` (nullptr: nowhere).
  void ForwardTo(SimEventBus* next) noexcept { next_ = next; }

 private:
  struct Handler {
    const void* listener;
    bool canceled;
    bool removed;  // unsubscribed during a delivery; erased once it is over
    std::function<void(const EventRecord&)> call;
  };
  void Add(int id, const void* listener, bool canceled, std::function<void(const EventRecord&)> call);
  void Remove(int id, const void* listener);
  void Call(const EventRecord& record, bool canceled);

  std::deque<Handler> handlers_[kMaxEventIds];  // a deque: adding never moves a handler being called
  int depth_ = 0;       // deliveries in progress; removals only mark entries while > 0
  bool sweep_ = false;  // marked entries wait to be erased
  SimEventBus* next_ = nullptr;
};

}  // namespace simfw

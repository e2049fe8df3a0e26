/*
 * Delivers event records to the handlers filed under their class id, with ordinary and
 * cancellation handlers sharing one list and told apart by a flag. Call walks that list, then
 * passes the record on to the next bus, if set, which keeps its own depth and sweep state.
 */
#include "platform/simfw/session/SimEventBus.h"

#include <algorithm>

namespace simfw {

SimEventBus& SimEventBus::Running() {
  static SimEventBus bus;
  return bus;
}

void SimEventBus::Add(int id, const void* listener, bool canceled,
                      std::function<void(const EventRecord&)> call) {
  handlers_[id].push_back(Handler{listener, canceled, false, std::move(call)});
}

void SimEventBus::Remove(int id, const void* listener) {
  auto& list = handlers_[id];
  if (depth_ > 0) {
    for (Handler& handler : list) {
      if (handler.listener == listener) handler.removed = sweep_ = true;
    }
    return;
  }
  std::erase_if(list, [listener](const Handler& h) { return h.listener == listener; });
}

void SimEventBus::UnsubscribeAll(const void* listener) {
  for (int id = 0; id < kMaxEventIds; ++id) Remove(id, listener);
}

void SimEventBus::Call(const EventRecord& record, bool canceled) {
  auto& list = handlers_[record.type->id];
  ++depth_;
  // Index loop with the size fixed up front: handlers added now wait for the next event.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].removed && list[i].canceled == canceled) list[i].call(record);
  }
  if (--depth_ == 0 && sweep_) {
    sweep_ = false;
    // Sweeps every class, not just this one, because a handler may have unsubscribed from other
    // events. Waiting for depth zero keeps the indices of outer deliveries valid.
    for (auto& handlers : handlers_) std::erase_if(handlers, [](const Handler& h) { return h.removed; });
  }
  if (next_ != nullptr) next_->Call(record, canceled);
}

}  // namespace simfw

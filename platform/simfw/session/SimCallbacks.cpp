/*
 * Dispatches match hooks to registered listeners and input polls to subscribed handlers. Both
 * lists tolerate changes from inside a call: a depth counter tracks nested walks, removals only
 * mark entries while it is above zero, and the outermost walk erases them. A poll handler answers
 * through InputPollCallback, which encodes the record straight into the slot's tick data.
 */
#include "platform/simfw/session/SimCallbacks.h"

#include <algorithm>

#include "platform/simfw/session/TickSimulator.h"

namespace simfw {

namespace {

// The registered listeners. While hooks are being called, a removal only clears its entry, so the
// walk's indices stay valid; the entries are dropped once the outermost walk is over.
struct Registry {
  std::vector<SimCallbackListener*> listeners;
  int depth = 0;
  bool sweep = false;
};

Registry& Registered() {
  static Registry registry;
  return registry;
}

}  // namespace

void SimCallbackListener::Register() {
  if (registered_) return;
  registered_ = true;
  Registered().listeners.push_back(this);
}

void SimCallbackListener::Unregister() {
  if (!registered_) return;
  registered_ = false;
  Registry& registry = Registered();
  // registered_ guarantees exactly one entry for this listener, so the search result is used
  // without an end check.
  const auto found = std::find(registry.listeners.begin(), registry.listeners.end(), this);
  if (registry.depth > 0) {
    *found = nullptr;
    registry.sweep = true;
  } else {
    registry.listeners.erase(found);
  }
}

std::size_t SimCallbackListener::BeginWalk() noexcept {
  Registry& registry = Registered();
  ++registry.depth;
  return registry.listeners.size();
}

// Looks the entry up afresh on each step, because a hook that registers a listener can reallocate
// the vector. Null means the listener was removed during the walk.
SimCallbackListener* SimCallbackListener::WalkAt(std::size_t index) noexcept {
  return Registered().listeners[index];
}

void SimCallbackListener::EndWalk() {
  Registry& registry = Registered();
  if (--registry.depth == 0 && registry.sweep) {
    registry.sweep = false;
    std::erase(registry.listeners, nullptr);
  }
}

// Nothing is marked as set unless encoding succeeds. When several handlers set input, the last
// successful one stands.
void InputPollCallback::Set(const void* record, std::uint32_t flags) {
  if (TickSimulator::Encode(*format_, record, target_->input, kMaxInputBytes, target_->inputBytes)) {
    // Replaces only the repeatable bit; the slot's other flags are kept.
    target_->flags = static_cast<std::uint8_t>((target_->flags & ~kSlotRepeatable) |
                                               ((flags & kInputRepeatable) != 0 ? kSlotRepeatable : 0));
    if (record_ != nullptr) std::memcpy(record_, record, format_->recordBytes);
    set_ = true;
    flags_ = flags;
  }
}

SimCallbackBus& SimCallbackBus::Running() {
  static SimCallbackBus bus;
  return bus;
}

void SimCallbackBus::Subscribe(const void* listener, InputPollHandler handler) {
  handlers_.push_back(Handler{listener, false, std::move(handler)});
}

void SimCallbackBus::Unsubscribe(const void* listener) {
  // Erasing now could destroy the function that is currently running, so entries are only marked
  // and Poll erases them.
  if (depth_ > 0) {
    for (Handler& handler : handlers_) {
      if (handler.listener == listener) handler.removed = true;
    }
    return;
  }
  std::erase_if(handlers_, [listener](const Handler& h) { return h.listener == listener; });
}

void SimCallbackBus::Poll(InputPollCallback& callback) {
  ++depth_;
  // The count is fixed first, so handlers appended during the poll are not reached.
  const std::size_t count = handlers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!handlers_[i].removed) handlers_[i].call(callback);
  }
  if (--depth_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
}

bool SimCallbackBus::KeepHeld(std::byte* record, std::size_t bytes) const {
  // The policy works on raw bytes of one record type, so a record of another size is left
  // untouched.
  if (!repeat_ || bytes != repeatBytes_) return false;
  repeat_(record);
  return true;
}

}  // namespace simfw

#include "platform/simfw/session/SimCallbacks.h"

#include <algorithm>

#include "platform/simfw/session/TickSimulator.h"

namespace simfw {

void InputPollCallback::Set(const void* record, std::uint32_t flags) {
  if (TickSimulator::Encode(*format_, record, target_->input, kMaxInputBytes, target_->inputBytes)) {
    target_->flags = static_cast<std::uint8_t>((target_->flags & ~kSlotRepeatable) |
                                               ((flags & kInputRepeatable) != 0 ? kSlotRepeatable : 0));
  }
}

void SimCallbackBus::Subscribe(const void* listener, InputPollHandler handler) {
  handlers_.emplace_back(listener, std::move(handler));
}

void SimCallbackBus::Unsubscribe(const void* listener) {
  std::erase_if(handlers_, [listener](const auto& entry) { return entry.first == listener; });
}

void SimCallbackBus::Poll(InputPollCallback& callback) const {
  for (const auto& [listener, handler] : handlers_) handler(callback);
}

}  // namespace simfw

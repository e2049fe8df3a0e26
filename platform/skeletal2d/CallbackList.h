#pragma once
// Listeners of one event of the skeletal runtimes, called in the order they were added. Safe to
// change while it is being invoked: a listener removed during a call is not called afterwards (it
// may remove itself), one added during a call is first called by the next invocation. A listener
// that throws is logged; the others still run. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

namespace skeletal2d {

template <class... Args>
class CallbackList {
 public:
  using Id = std::uint64_t;  // never 0

  Id Add(std::function<void(Args...)> listener) {
    entries_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  // False when no listener has that id.
  bool Remove(Id id) {
    for (Entry& entry : entries_)
      if (entry.id == id && entry.listener) {
        entry.listener = nullptr;  // erased after the walk in progress
        if (depth_ == 0) Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (Entry& entry : entries_) entry.listener = nullptr;
    if (depth_ == 0) Compact();
  }
  [[nodiscard]] std::size_t Size() const noexcept {
    std::size_t live = 0;
    for (const Entry& entry : entries_) live += entry.listener ? 1 : 0;
    return live;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied: the listener may remove itself (and so reset the stored function) while it runs.
      auto listener = entries_[i].listener;
      if (!listener) continue;
      try {
        listener(args...);
      } catch (const std::exception& e) {
        spdlog::error("skeletal animation listener failed: {}", e.what());
      }
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> listener;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace skeletal2d

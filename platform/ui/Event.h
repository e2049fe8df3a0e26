#pragma once
// A list of listeners called in the order they were added. Removing or adding listeners inside a
// call takes effect from the next Invoke. An exception from a listener stops the call and reaches
// the caller of Invoke (the engine logs it against the object whose hook was running).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; never 0.
  std::uint64_t AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  // Removes every listener `match` picks (it is handed each listener).
  template <class Match>
  void RemoveListeners(Match match) {
    std::erase_if(listeners_, [&match](const auto& entry) { return match(entry.second); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const noexcept { return listeners_.size(); }
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot)
      if (listener) listener(args...);
  }

 private:
  std::vector<std::pair<std::uint64_t, Listener>> listeners_;
  std::uint64_t lastId_ = 0;
};

}  // namespace ui

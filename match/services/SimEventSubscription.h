#pragma once
// A view's subscriptions to the events of the running match (the default SimRunner's game), made
// when the view is enabled and removed when it is disabled. Remembers the game it subscribed to, so
// removing them never reaches another game's bus; a view enabled while no match runs hears nothing.
// Main thread only.
#include <functional>

#include "platform/simfw/session/SimRunner.h"

namespace Match {

class SimEventSubscription {
 public:
  explicit SimEventSubscription(const void* listener) noexcept : listener_(listener) {}
  SimEventSubscription(const SimEventSubscription&) = delete;
  SimEventSubscription& operator=(const SimEventSubscription&) = delete;
  ~SimEventSubscription() { Clear(); }

  // False when no match runs.
  template <simfw::SimEventType T>
  bool Subscribe(std::function<void(const T&)> handler) {
    simfw::SimGame* game = Running();
    if (game == nullptr) return false;
    game_ = game;
    game->Events().Subscribe<T>(listener_, std::move(handler));
    return true;
  }
  // Removes every subscription of the listener, when its game still runs.
  void Clear() noexcept {
    if (game_ != nullptr && game_ == Running()) game_->Events().UnsubscribeAll(listener_);
    game_ = nullptr;
  }

  [[nodiscard]] static simfw::SimGame* Running() noexcept {
    simfw::SimRunner* runner = simfw::SimRunner::Default();
    return runner != nullptr ? &runner->Game() : nullptr;
  }

 private:
  const void* listener_;
  simfw::SimGame* game_ = nullptr;
};

}  // namespace Match

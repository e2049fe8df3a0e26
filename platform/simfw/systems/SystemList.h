#pragma once
// The session's systems in their fixed order, and each signal's receiver list: the systems that
// implement the signal's interface, in system order. A signal is an interface with one operation
// taking the frame first, e.g.
//
//   struct ISignalPlayerConnected { virtual void PlayerConnected(Frame&, int slot) = 0; };
//
// Raise calls each receiver that is enabled in the raising frame, synchronously; a receiver may raise
// further signals. Receiver lists of declared signals are built when declared; a signal first raised
// undeclared builds its list then (one allocation). A system added after that drops the lists built
// so far, which are built again, with it, when next used; games add their systems before a session
// starts.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

template <class Signal>
struct SignalReceiver {
  Signal* target;
  int system;  // index in the system list, for the enabled test
};

class SystemList {
 public:
  // Appends a system; its index is its position.
  SimSystem& Add(std::unique_ptr<SimSystem> system);
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Declares a signal, fixing the position of its receiver list (declaration order).
  template <class Signal>
  void Declare() {
    (void)Receivers<Signal>();
  }

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(systems_.size()); }
  [[nodiscard]] SimSystem& At(int index) const noexcept { return *systems_[static_cast<std::size_t>(index)]; }

  // Every receiver of Signal, in system order (enabled or not).
  template <class Signal>
  [[nodiscard]] const std::vector<SignalReceiver<Signal>>& Receivers() {
    const std::size_t id = SignalId<Signal>();
    if (id < lists_.size() && lists_[id] != nullptr) [[likely]] {
      return *static_cast<const std::vector<SignalReceiver<Signal>>*>(lists_[id].get());
    }
    return BuildReceivers<Signal>(id);
  }

 private:
  // Out of line: every raise looks its list up, and builds it only once.
  template <class Signal>
  [[gnu::noinline]] const std::vector<SignalReceiver<Signal>>& BuildReceivers(std::size_t id) {
    if (id >= lists_.size()) lists_.resize(id + 1);
    auto receivers = std::make_shared<std::vector<SignalReceiver<Signal>>>();
    for (const auto& system : systems_) {
      // A system past the enabled bits is never enabled: left out, so raises test no bit past them.
      if (system->Index() >= kMaxSystems) break;
      if (auto* receiver = dynamic_cast<Signal*>(system.get())) {
        receivers->push_back({receiver, system->Index()});
      }
    }
    lists_[id] = receivers;
    return *receivers;
  }
  template <class Signal>
  static std::size_t SignalId() noexcept {
    static const std::size_t id = nextSignalId_.fetch_add(1);
    return id;
  }

  std::vector<std::unique_ptr<SimSystem>> systems_;
  std::vector<std::shared_ptr<void>> lists_;  // indexed by signal id
  static inline std::atomic<std::size_t> nextSignalId_{0};
};

}  // namespace simfw

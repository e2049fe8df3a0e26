#pragma once
// A component's handlers on the in-match bus (GameDispatcher), added in order and all removed
// together (on disable and on destruction). Removing twice is harmless. Main thread only.
#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "net/GameDispatcher.h"

namespace Match {

class BusListeners {
 public:
  using Handler = Corvane::BusHandler<std::any>;

  BusListeners() = default;
  BusListeners(const BusListeners&) = delete;
  BusListeners& operator=(const BusListeners&) = delete;
  ~BusListeners() { Clear(); }

  // Handler::Bind<&C::Method>(component), called with the payload of every dispatch of id.
  void Add(std::uint16_t id, Handler handler) {
    Corvane::GameDispatcher::Instance().AddEventListener(id, handler);
    handlers_.emplace_back(id, std::move(handler));
  }
  void Clear() {
    for (const auto& [id, handler] : handlers_) Corvane::GameDispatcher::Instance().RemoveEventListener(id, handler);
    handlers_.clear();
  }

 private:
  std::vector<std::pair<std::uint16_t, Handler>> handlers_;
};

}  // namespace Match

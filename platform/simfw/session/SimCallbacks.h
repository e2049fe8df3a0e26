#pragma once
// Client-facing hooks of a running match, all called on the thread that steps the session (the main
// thread). Rollback state stays in frames; listeners only read them.
#include <cassert>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "platform/simfw/session/TickInput.h"

namespace simfw {

class Frame;
class SimGame;

// Listener base: override what you need. Register with SimGame::AddListener (and remove it before the
// listener goes away).
class SimCallbackListener {
 public:
  virtual ~SimCallbackListener() = default;
  // The match has started on this client (initial frame built, systems initialised).
  virtual void OnGameStart(SimGame& /*game*/) {}
  // The match's map entities exist and the client may show the match.
  virtual void OnSceneLoadDone(SimGame& /*game*/) {}
  // A tick was simulated with confirmed input (the frame is the new verified frame).
  virtual void OnTickVerified(SimGame& /*game*/, const Frame& /*frame*/) {}
  // A tick was simulated ahead of its input.
  virtual void OnTickPredicted(SimGame& /*game*/, const Frame& /*frame*/) {}
  // One session step is done; `latest` is the newest frame (predicted, or verified when nothing is
  // predicted).
  virtual void OnSimulateFinished(SimGame& /*game*/, const Frame& /*latest*/) {}
  // An entity appeared in or vanished from the newest frame (for views).
  virtual void OnEntityCreated(SimGame& /*game*/, EntityHandle /*entity*/) {}
  virtual void OnEntityDestroyed(SimGame& /*game*/, EntityHandle /*entity*/) {}
};

// The flag a client passes with its input: the input may be repeated to predict the next ticks.
inline constexpr std::uint32_t kInputRepeatable = 1;

// Handed to input poll handlers once per local slot and tick.
class InputPollCallback {
 public:
  InputPollCallback(int player, std::int32_t tick, const PlayerRecordFormat& format, SlotTickData& target) noexcept
      : player_(player), tick_(tick), format_(&format), target_(&target) {}

  [[nodiscard]] int Player() const noexcept { return player_; }
  [[nodiscard]] std::int32_t Tick() const noexcept { return tick_; }
  // The local player's input for the polled tick (T is the game's input record type).
  template <class T>
  void SetInput(const T& input, std::uint32_t flags) {
    assert(sizeof(T) == format_->recordBytes);
    Set(&input, flags);
  }

 private:
  void Set(const void* record, std::uint32_t flags);
  int player_;
  std::int32_t tick_;
  const PlayerRecordFormat* format_;
  SlotTickData* target_;
};

class SimCallbackBus {
 public:
  using InputPollHandler = std::function<void(InputPollCallback&)>;
  void Subscribe(const void* listener, InputPollHandler handler);
  // Removes every handler of the listener.
  void Unsubscribe(const void* listener);
  void Poll(InputPollCallback& callback) const;

 private:
  std::vector<std::pair<const void*, InputPollHandler>> handlers_;
};

}  // namespace simfw

#pragma once
// Client-facing hooks of a running match, all called on the thread that steps the session (the main
// thread). Rollback state stays in frames; listeners only read them.
//
// A game calls the listeners added to it (SimGame::AddListener) and, while it is the running game
// (the one the default SimRunner steps), the registered ones too: scene components register when
// they are enabled and unregister when disabled. Each hook goes to the listeners present when it
// starts, in the order they came; one added during it hears the next hook, one removed is not called
// after its removal.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "platform/simfw/session/TickInput.h"

namespace simfw {

class Frame;
class SimGame;

// Listener base: override what you need. Add it to a game (SimGame::AddListener, removed before the
// listener goes away) or register it for the running game.
class SimCallbackListener {
 public:
  SimCallbackListener() = default;
  SimCallbackListener(const SimCallbackListener&) = delete;
  SimCallbackListener& operator=(const SimCallbackListener&) = delete;
  virtual ~SimCallbackListener() { Unregister(); }

  // Registration for the running game; registering twice registers once.
  void Register();
  void Unregister();
  [[nodiscard]] bool IsRegistered() const noexcept { return registered_; }
  // Calls `hook` on every registered listener (see the dispatch rule above).
  template <class Hook>
  static void ForEachRegistered(Hook&& hook) {
    const std::size_t count = BeginWalk();
    for (std::size_t i = 0; i < count; ++i) {
      if (SimCallbackListener* listener = WalkAt(i)) hook(*listener);
    }
    EndWalk();
  }

  // The match has started on this client (initial frame built, systems initialised).
  virtual void OnGameStart(SimGame& /*game*/) {}
  // This client has joined a match that was already running: its verified frame is a peer's
  // snapshot, and its local slots take part from the tick the relay gave them.
  virtual void OnGameResync(SimGame& /*game*/) {}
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

 private:
  static std::size_t BeginWalk() noexcept;
  [[nodiscard]] static SimCallbackListener* WalkAt(std::size_t index) noexcept;
  static void EndWalk();
  bool registered_ = false;
};

// The flag a client passes with its input: its held values may be repeated for the ticks that were
// not polled (a remote slot's ticks predicted before its input arrives, a local tick no handler
// answered). Which values are held is the bus's repeat policy; one-shot values reach one tick only.
inline constexpr std::uint32_t kInputRepeatable = 1;

// Handed to input poll handlers once per local slot and tick.
class InputPollCallback {
 public:
  // `record`, when given, receives a copy of the record set (the format's recordBytes long).
  InputPollCallback(int player, std::int32_t tick, const PlayerRecordFormat& format, SlotTickData& target,
                    std::byte* record = nullptr) noexcept
      : player_(player), tick_(tick), format_(&format), target_(&target), record_(record) {}

  [[nodiscard]] int Player() const noexcept { return player_; }
  [[nodiscard]] std::int32_t Tick() const noexcept { return tick_; }
  // The local player's input for the polled tick (T is the game's input record type).
  template <class T>
  void SetInput(const T& input, std::uint32_t flags) {
    assert(sizeof(T) == format_->recordBytes);
    Set(&input, flags);
  }
  // Whether a handler set the input, and the flags it gave.
  [[nodiscard]] bool IsSet() const noexcept { return set_; }
  [[nodiscard]] std::uint32_t Flags() const noexcept { return flags_; }

 private:
  void Set(const void* record, std::uint32_t flags);
  int player_;
  std::int32_t tick_;
  const PlayerRecordFormat* format_;
  SlotTickData* target_;
  std::byte* record_;
  bool set_ = false;
  std::uint32_t flags_ = 0;
};

// Input poll handlers, called in subscription order; a handler added during a poll first hears the
// next one, one removed during a poll is not called after its removal.
class SimCallbackBus {
 public:
  using InputPollHandler = std::function<void(InputPollCallback&)>;
  // The bus of the running game, where scene components subscribe (see SimCallbackListener).
  [[nodiscard]] static SimCallbackBus& Running();

  void Subscribe(const void* listener, InputPollHandler handler);
  // Removes every handler of the listener.
  void Unsubscribe(const void* listener);
  void Poll(InputPollCallback& callback);

  // The repeat policy of the game's input record T: `held` returns a record with only its held
  // values (a stick, a button kept down) and every one-shot value (a tap, a released shot) cleared.
  // Without a policy a repeatable record repeats whole.
  template <class T>
  void SetRepeatPolicy(T (*held)(const T&)) {
    static_assert(std::is_trivially_copyable_v<T>);
    repeatBytes_ = sizeof(T);
    repeat_ = [held](std::byte* record) {
      T value;
      std::memcpy(&value, record, sizeof(T));
      value = held(value);
      std::memcpy(record, &value, sizeof(T));
    };
  }
  // Applies the policy to a record of `bytes` bytes in place; false when there is none for it.
  bool KeepHeld(std::byte* record, std::size_t bytes) const;

 private:
  struct Handler {
    const void* listener;
    bool removed;  // unsubscribed during a poll; erased once it is over
    InputPollHandler call;
  };
  std::deque<Handler> handlers_;  // a deque: adding never moves a handler being called
  int depth_ = 0;
  std::function<void(std::byte*)> repeat_;
  std::size_t repeatBytes_ = 0;
};

}  // namespace simfw

#pragma once
// A running match on this client, over a relay (any RelayLink): keeps the verified frame (all inputs
// confirmed) and a predicted frame (ahead, on guessed input for remote slots), rolls the prediction
// back to the verified frame and simulates it again whenever confirmed input arrives, and delivers
// events through the EventDispatcher so each is seen once. Step() advances one local tick; SimRunner
// paces it in real time. Main thread only; allocates nothing per step once warmed up (answering a
// peer's snapshot request excepted).
//
// Prediction: a remote slot is predicted with the held values of its last confirmed input when that
// input was repeatable (see kInputRepeatable and SimCallbackBus::SetRepeatPolicy), else with no
// input; its commands and join data are never guessed. A local slot whose poll no handler answered
// sends the held values of its last repeatable input, so a one-shot value reaches one tick only.
//
// A match can also be joined while it runs: StartFromSnapshot takes a peer's verified frame, the
// session verifies the confirmed ticks after it as fast as they come (no prediction while it is
// more than a rollback window behind), and its local slots take part from the tick the relay gave.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/simfw/frame/PlayerSlot.h"
#include "platform/simfw/session/EventDispatcher.h"
#include "platform/simfw/session/RelayLink.h"
#include "platform/simfw/session/SimCallbacks.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/simfw/session/TickSimulator.h"

namespace simfw {

class SimSession {
 public:
  // A paused session does not step.
  [[nodiscard]] bool IsPaused() const noexcept { return paused_; }
  void SetPaused(bool paused) noexcept { paused_ = paused; }

 private:
  bool paused_ = false;
};

class SimGame {
 public:
  // Joins `relay` for `localSlots` (0-based) with `relayDelayTicks` of delivery delay.
  SimGame(const SimSessionConfig& config, std::unique_ptr<SimGameDefinition> definition, RelayLink& relay,
          std::vector<int> localSlots, int relayDelayTicks = 0);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // Builds the initial frame, runs the systems' OnInit and calls OnGameStart, OnSceneLoadDone.
  void Start();
  // Joins a running match instead: the verified frame becomes the FrameSnapshot `snapshot`, the
  // local slots take part from `liveTick` (past the snapshot's tick), and OnGameResync and
  // OnSceneLoadDone are called. False (logged, not started) for a snapshot that does not restore.
  bool StartFromSnapshot(std::span<const std::uint8_t> snapshot, std::int32_t liveTick);
  // One local tick: poll local input, exchange with the relay, verify what is confirmed, predict up
  // to the local tick. Does nothing while paused; does not advance the local tick while the
  // prediction is a full rollback window ahead of the verified tick.
  void Step();
  // Leaves the relay; the session stops stepping.
  void Stop();

  [[nodiscard]] std::span<const int> GetLocalPlayers() const noexcept { return localSlots_; }
  [[nodiscard]] bool PlayerIsLocal(int slot) const noexcept;
  [[nodiscard]] bool PlayerIsLocal(PlayerSlot player) const noexcept { return PlayerIsLocal(player.Index()); }
  // Sends a local slot's join data (T = the game's join-data type) with its next input; false (logged)
  // for a foreign slot or data that does not fit.
  template <class T>
  bool SendPlayerData(int slot, const T& data) {
    return SendPlayerDataRaw(slot, &data, sizeof(T));
  }
  // Queues a command of a local slot; it goes out with one of the slot's next inputs (one per tick).
  bool SendCommand(int slot, const SimCommand& command);
  // The same for the first local slot.
  bool SendCommand(const SimCommand& command);

  [[nodiscard]] SimSession& Session() noexcept { return session_; }
  [[nodiscard]] const SimSession& Session() const noexcept { return session_; }
  [[nodiscard]] const Frame& VerifiedFrame() const noexcept { return verified_; }
  // A component of an entity in the verified frame; nullptr when the entity is gone or lacks it.
  template <class T>
  [[nodiscard]] const T* ReadVerified(EntityHandle entity) const noexcept {
    return verified_.GetComponent<T>(entity);
  }
  // The newest frame: predicted, or the verified one when nothing is predicted.
  [[nodiscard]] const Frame& LatestFrame() const noexcept { return *latest_; }
  [[nodiscard]] std::int32_t LocalTick() const noexcept { return localTick_; }
  [[nodiscard]] std::int32_t VerifiedTick() const noexcept { return verified_.Tick(); }
  [[nodiscard]] bool IsStarted() const noexcept { return started_; }
  [[nodiscard]] bool IsStopped() const noexcept { return stopped_; }
  // Whether this is the running game (the default SimRunner's): it then also delivers to the
  // running buses and the registered listeners.
  [[nodiscard]] bool IsRunning() const noexcept { return running_; }

  [[nodiscard]] SimEventBus& Events() noexcept { return bus_; }
  [[nodiscard]] SimCallbackBus& Callbacks() noexcept { return callbackBus_; }
  void AddListener(SimCallbackListener* listener);
  void RemoveListener(SimCallbackListener* listener);

 private:
  friend class SimRunner;
  static constexpr int kQueuedCommands = 8;
  struct LocalSlot {
    int slot = 0;
    std::uint8_t commands[kQueuedCommands][kMaxCommandBytes]{};
    std::uint8_t commandBytes[kQueuedCommands]{};
    int commandHead = 0, commandCount = 0;
    std::uint8_t playerData[kMaxPlayerDataBytes]{};
    std::uint8_t playerDataBytes = 0;
    std::vector<std::byte> lastRecord;  // the last input a handler set
    bool lastRepeatable = false;
  };
  // Encoded held values of a slot's last confirmed input (what its prediction repeats).
  struct HeldInput {
    std::uint8_t bytes[kMaxInputBytes]{};
    std::uint8_t length = 0;
  };

  void SetRunning(bool running) noexcept;
  template <class Hook>
  void Notify(Hook&& hook) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) hook(*listeners_[i]);
    if (running_) SimCallbackListener::ForEachRegistered(hook);
  }
  void BeginAt(std::int32_t tick);
  bool SendPlayerDataRaw(int slot, const void* record, std::size_t size);
  LocalSlot* FindLocal(int slot) noexcept;
  void PollLocal(LocalSlot& local, std::int32_t tick, SlotTickData& data);
  void SubmitLocal(std::int32_t tick);
  bool KeepHeld(std::byte* record) const;
  void RememberHeld(const TickInput& confirmed);
  void BuildPrediction(std::int32_t tick, TickInput& out) const;
  bool VerifyConfirmed();
  void AnswerSnapshotRequest();
  void UpdateViews();

  std::unique_ptr<SimGameDefinition> definition_;
  TickSimulator simulator_;
  Frame verified_;
  Frame predicted_;
  const Frame* latest_ = &verified_;
  RelayLink& relay_;
  int client_;
  std::vector<int> localSlots_;
  std::vector<LocalSlot> local_;
  SimSession session_;
  SimEventBus bus_;
  EventDispatcher dispatcher_;
  SimCallbackBus callbackBus_;
  std::vector<SimCallbackListener*> listeners_;

  std::vector<TickInput> confirmed_;    // ring by tick: confirmed, not yet verified
  std::vector<TickInput> localInputs_;  // ring by tick: what the local slots submitted
  TickInput scratch_;
  SlotTickData lastConfirmed_[kMaxPlayers];
  HeldInput held_[kMaxPlayers];
  std::vector<std::byte> record_;  // one decoded input record
  std::int32_t localTick_ = 0;
  std::int32_t confirmedTick_ = 0;
  std::int32_t predictedTick_ = 0;
  std::vector<std::uint32_t> viewVersions_;  // per entity slot: the version views know, 0 = none
  std::uint32_t viewHighWater_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  bool running_ = false;
};

}  // namespace simfw

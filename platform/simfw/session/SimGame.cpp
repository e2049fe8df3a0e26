/*
 * Runs one match with rollback: local input goes to the relay, confirmed input comes back and
 * moves the verified frame, and a second frame is simulated ahead of it on guessed input. Start or
 * StartFromSnapshot has to succeed before Step does anything. Step then submits, polls and
 * verifies, predicts, and last tells listeners which entities changed, since each stage reads the
 * tick rings, remembered inputs and counters the earlier ones updated. Both frames share one
 * simulator, whose events are handed to the dispatcher directly after each simulated tick.
 */
#include "platform/simfw/session/SimGame.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/FrameSnapshot.h"

namespace simfw {

// Members initialize in declaration order, so the relay reads `localSlots` before localSlots_
// moves from it, and the simulator gets a definition that is already owned. Both rings must hold
// every tick from the one after the verified tick up to the newest submitted one, which is
// rollbackWindow + inputDelayTicks ticks at the most; a window of 8 without delay gives 10
// entries.
SimGame::SimGame(const SimSessionConfig& config, std::unique_ptr<SimGameDefinition> definition,
                 RelayLink& relay, std::vector<int> localSlots, int relayDelayTicks)
    : definition_(std::move(definition)),
      simulator_(config, *definition_),
      verified_(simulator_.Layout(), definition_->components),
      predicted_(simulator_.Layout(), definition_->components),
      relay_(relay),
      client_(relay.Join(localSlots, relayDelayTicks)),
      localSlots_(std::move(localSlots)),
      dispatcher_(bus_, static_cast<std::uint32_t>(config.rollbackWindow), config.eventsPerTick),
      confirmed_(static_cast<std::size_t>(config.rollbackWindow + config.inputDelayTicks) + 2),
      localInputs_(confirmed_.size()),
      record_(definition_->input.recordBytes),
      viewVersions_(config.frame.maxEntities, 0) {
  local_.resize(localSlots_.size());
  for (std::size_t i = 0; i < local_.size(); ++i) {
    local_[i].slot = localSlots_[i];
    local_[i].lastRecord.resize(definition_->input.recordBytes);
  }
  // A negative client id means the relay was not joined: the game counts as stopped, so Step does
  // nothing and Stop never calls Leave with that id.
  if (client_ < 0) stopped_ = true;
}

SimGame::~SimGame() { Stop(); }

void SimGame::Stop() {
  if (stopped_) return;
  stopped_ = true;
  relay_.Leave(client_);
}

void SimGame::SetRunning(bool running) noexcept {
  running_ = running;
  bus_.ForwardTo(running ? &SimEventBus::Running() : nullptr);
}

bool SimGame::PlayerIsLocal(int slot) const noexcept {
  return std::find(localSlots_.begin(), localSlots_.end(), slot) != localSlots_.end();
}

SimGame::LocalSlot* SimGame::FindLocal(int slot) noexcept {
  for (LocalSlot& local : local_) {
    if (local.slot == slot) return &local;
  }
  spdlog::error("game: slot {} is not a local player", slot);
  return nullptr;
}

// Holds a single pending record per slot: sending again before SubmitLocal has taken it overwrites
// the earlier one.
bool SimGame::SendPlayerDataRaw(int slot, const void* record, std::size_t size) {
  assert(size == definition_->playerData.recordBytes);
  (void)size;
  LocalSlot* local = FindLocal(slot);
  return local != nullptr && TickSimulator::Encode(definition_->playerData, record, local->playerData,
                                                   kMaxPlayerDataBytes, local->playerDataBytes);
}

bool SimGame::SendCommand(int slot, const SimCommand& command) {
  LocalSlot* local = FindLocal(slot);
  if (local == nullptr) return false;
  if (local->commandCount == kQueuedCommands) {
    spdlog::error("game: slot {} has {} commands waiting; command dropped", slot, kQueuedCommands);
    return false;
  }
  // The queue is a ring, so the free entry may wrap: head 6 with 3 waiting gives (6 + 3) % 8 = 1.
  // The count grows only after a successful encode, so a failed command leaves the entry free.
  const int at = (local->commandHead + local->commandCount) % kQueuedCommands;
  SimBitStream out = SimBitStream::Writer(local->commands[at]);
  if (!definition_->commands.Encode(command, out)) return false;
  local->commandBytes[at] = static_cast<std::uint8_t>(out.BytesUsed());
  ++local->commandCount;
  return true;
}

bool SimGame::SendCommand(const SimCommand& command) {
  if (localSlots_.empty()) {
    spdlog::error("game: no local player to send a command for");
    return false;
  }
  return SendCommand(localSlots_.front(), command);
}

void SimGame::AddListener(SimCallbackListener* listener) { listeners_.push_back(listener); }

void SimGame::RemoveListener(SimCallbackListener* listener) { std::erase(listeners_, listener); }

// Shared end of both ways to start. `tick` is the last tick before local play, so it may lie well
// past the verified tick after a late join. With tick 8 and a delay of 2, the empty inputs cover
// ticks 9 and 10, and the first Step moves to 9 and submits for 11.
void SimGame::BeginAt(std::int32_t tick) {
  started_ = true;
  simulator_.Attach(predicted_);
  latest_ = &verified_;
  confirmedTick_ = predictedTick_ = verified_.Tick();
  localTick_ = tick;
  // The first ticks get their input before any is polled: input polled at tick t is for t + delay.
  for (int i = 1; i <= simulator_.Config().inputDelayTicks; ++i) {
    for (LocalSlot& local : local_) {
      SlotTickData empty;
      empty.flags = kSlotConnected;
      relay_.Submit(client_, local.slot, tick + i, empty);
    }
  }
}

void SimGame::Start() {
  assert(!started_);
  simulator_.Init(verified_);
  dispatcher_.DeliverVerified(verified_.Tick(), simulator_.Events());
  BeginAt(verified_.Tick());
  // OnGameStart precedes UpdateViews so that listeners hear of the match before its first
  // OnEntityCreated; OnSceneLoadDone follows once the initial entities are announced.
  Notify([this](SimCallbackListener& listener) { listener.OnGameStart(*this); });
  UpdateViews();
  Notify([this](SimCallbackListener& listener) { listener.OnSceneLoadDone(*this); });
}

bool SimGame::StartFromSnapshot(std::span<const std::uint8_t> snapshot, std::int32_t liveTick) {
  assert(!started_);
  const std::optional<std::int32_t> tick = SnapshotTick(snapshot);
  if (stopped_ || !tick) return false;
  if (liveTick <= *tick) {
    spdlog::error("game: the snapshot of tick {} comes after this client's first tick {}", *tick, liveTick);
    return false;
  }
  // The systems set up what they keep outside the frame; the frame itself then becomes the peer's.
  simulator_.Init(verified_);
  // A failure here leaves started_ false, because only BeginAt sets it, and so Step keeps doing
  // nothing.
  if (!ReadSnapshot(snapshot, verified_)) return false;
  // One less than liveTick, because Step increments before it submits: the first local tick played
  // is liveTick itself.
  BeginAt(liveTick - 1);
  Notify([this](SimCallbackListener& listener) { listener.OnGameResync(*this); });
  UpdateViews();
  Notify([this](SimCallbackListener& listener) { listener.OnSceneLoadDone(*this); });
  return true;
}

// Edits the record in place. The game's own bus is asked first and the running bus only if that
// returns false; on false from both, RememberHeld repeats the input bytes unchanged.
bool SimGame::KeepHeld(std::byte* record) const {
  const std::size_t bytes = record_.size();
  return callbackBus_.KeepHeld(record, bytes) ||
         (running_ && SimCallbackBus::Running().KeepHeld(record, bytes));
}

// Leaves `data` without input when no handler answers and the last input was not repeatable.
// Otherwise lastRepeatable stays set, so the held values go out again each tick until a handler
// answers.
void SimGame::PollLocal(LocalSlot& local, std::int32_t tick, SlotTickData& data) {
  InputPollCallback poll(local.slot, tick, definition_->input, data, local.lastRecord.data());
  callbackBus_.Poll(poll);
  if (running_) SimCallbackBus::Running().Poll(poll);
  if (poll.IsSet()) {
    local.lastRepeatable = (poll.Flags() & kInputRepeatable) != 0;
  } else if (local.lastRepeatable) {
    // Nobody answered: the held values of the last input go on, its one-shot values do not.
    KeepHeld(local.lastRecord.data());
    if (TickSimulator::Encode(definition_->input, local.lastRecord.data(), data.input, kMaxInputBytes,
                              data.inputBytes)) {
      data.flags |= kSlotRepeatable;
    }
  }
}

void SimGame::SubmitLocal(std::int32_t tick) {
  TickInput& ring = localInputs_[static_cast<std::size_t>(tick) % localInputs_.size()];
  ring.tick = tick;  // only the local slots of it are read, and each is written below
  for (LocalSlot& local : local_) {
    SlotTickData& data = ring.slots[local.slot];
    // The ring entry still holds an older tick's data, so it is cleared before the poll; otherwise
    // an old command or join data would be sent again.
    data = SlotTickData{};
    data.flags = kSlotConnected;
    PollLocal(local, tick, data);
    // Takes the oldest command only, so three queued commands go out over three submitted ticks.
    if (local.commandCount > 0) {
      std::copy_n(local.commands[local.commandHead], kMaxCommandBytes, data.command);
      data.commandBytes = local.commandBytes[local.commandHead];
      local.commandHead = (local.commandHead + 1) % kQueuedCommands;
      --local.commandCount;
    }
    if (local.playerDataBytes > 0) {
      std::copy_n(local.playerData, kMaxPlayerDataBytes, data.playerData);
      data.playerDataBytes = local.playerDataBytes;
      local.playerDataBytes = 0;
    }
    relay_.Submit(client_, local.slot, tick, data);
  }
}

// Works out what BuildPrediction repeats for each slot. Decoding and encoding happen only when the
// flags or input bytes differ from the previous confirmed tick; commands and join data are left
// out of the comparison because they do not affect held values.
void SimGame::RememberHeld(const TickInput& confirmed) {
  for (int slot = 0; slot < simulator_.Config().playerCount; ++slot) {
    const SlotTickData& data = confirmed.slots[slot];
    SlotTickData& last = lastConfirmed_[slot];
    HeldInput& held = held_[slot];
    const bool same = last.flags == data.flags && last.inputBytes == data.inputBytes &&
                      std::equal(data.input, data.input + data.inputBytes, last.input);
    last = data;
    if (same) continue;  // its held values are known
    // Length 0 predicts no input. It stays so for input that is not repeatable, is empty or does
    // not decode, and for local slots, whose own submitted input is used instead.
    held.length = 0;
    if ((data.flags & kSlotRepeatable) == 0 || data.inputBytes == 0 || PlayerIsLocal(slot)) continue;
    if (!definition_->input.decode(data.Input(), record_.data())) continue;
    if (!KeepHeld(record_.data())) {
      std::copy_n(data.input, data.inputBytes, held.bytes);
      held.length = data.inputBytes;
      continue;
    }
    TickSimulator::Encode(definition_->input, record_.data(), held.bytes, kMaxInputBytes, held.length);
  }
}

void SimGame::BuildPrediction(std::int32_t tick, TickInput& out) const {
  const TickInput& local = localInputs_[static_cast<std::size_t>(tick) % localInputs_.size()];
  out.tick = tick;
  for (int slot = 0; slot < simulator_.Config().playerCount; ++slot) {
    SlotTickData& data = out.slots[slot];
    // The tick comparison rejects ring entries left from another tick, and ticks whose empty input
    // BeginAt submitted without storing it here.
    if (local.tick == tick && PlayerIsLocal(slot)) {
      data = local.slots[slot];
      continue;
    }
    const SlotTickData& last = lastConfirmed_[slot];
    // `out` is the reused scratch input, so the flags and all three lengths must be set; bytes
    // beyond those lengths may be leftovers and are not part of the record spans.
    data.flags = static_cast<std::uint8_t>(last.flags & (kSlotConnected | kSlotRepeatable));
    data.commandBytes = 0;
    data.playerDataBytes = 0;
    data.inputBytes = held_[slot].length;
    std::copy_n(held_[slot].bytes, data.inputBytes, data.input);
  }
}

bool SimGame::VerifyConfirmed() {
  bool moved = false;
  // Stops at the local tick too, so the verified frame never overtakes it: with verified 10,
  // confirmed 13 and local 12, ticks 11 and 12 are simulated and 13 stays in the ring.
  while (verified_.Tick() < confirmedTick_ && verified_.Tick() < localTick_) {
    const std::int32_t tick = verified_.Tick() + 1;
    const TickInput& input = confirmed_[static_cast<std::size_t>(tick) % confirmed_.size()];
    simulator_.Simulate(verified_, input, true);
    RememberHeld(input);
    dispatcher_.DeliverVerified(tick, simulator_.Events());
    Notify([this](SimCallbackListener& listener) { listener.OnTickVerified(*this, verified_); });
    moved = true;
  }
  return moved;
}

// Called after verification in Step, so the peer gets the newest verified frame; the predicted one
// may rest on wrong guesses.
void SimGame::AnswerSnapshotRequest() {
  if (!relay_.TakeSnapshotRequest(client_)) return;
  std::vector<std::uint8_t> snapshot;
  WriteSnapshot(verified_, snapshot);
  relay_.SendSnapshot(client_, verified_.Tick(), snapshot);
}

void SimGame::Step() {
  if (!started_ || stopped_ || session_.IsPaused()) return;
  const SimSessionConfig& config = simulator_.Config();
  // With a window of 8, verified tick 20 and local tick 28, the local tick waits and no input is
  // submitted, but the relay is still polled below so that confirmed input can end the wait.
  if (localTick_ - verified_.Tick() < config.rollbackWindow) {
    ++localTick_;
    SubmitLocal(localTick_ + config.inputDelayTicks);
  }
  // Each confirmed tick is verified as it comes, so a late joiner catching up many ticks in one step
  // never has more of them waiting than the ring holds.
  bool verifiedMoved = false;
  while (relay_.Poll(client_, localTick_, scratch_)) {
    CopyPlayerSlots(confirmed_[static_cast<std::size_t>(scratch_.tick) % confirmed_.size()], scratch_,
                    simulator_.Config().playerCount);
    confirmedTick_ = scratch_.tick;
    verifiedMoved |= VerifyConfirmed();
  }
  AnswerSnapshotRequest();

  if (localTick_ == verified_.Tick() || localTick_ - verified_.Tick() > config.rollbackWindow) {
    // Nothing to predict, or still catching up after a late join.
    latest_ = &verified_;
    predictedTick_ = verified_.Tick();
  } else {
    // A prediction is kept only while its base is unchanged. At local tick 24 with 23 already
    // predicted, only 24 is simulated; if tick 21 was just confirmed, the frame restarts from 21
    // and 22 to 24 are simulated again. When the verified frame was the latest, the predicted one
    // is outdated and must be copied too.
    if (verifiedMoved || latest_ == &verified_) {
      predicted_.CopyFrom(verified_);  // roll back to the verified frame and predict again
      predictedTick_ = verified_.Tick();
    }
    while (predictedTick_ < localTick_) {
      BuildPrediction(predictedTick_ + 1, scratch_);
      simulator_.Simulate(predicted_, scratch_, false);
      ++predictedTick_;
      dispatcher_.DeliverPredicted(predictedTick_, simulator_.Events());
      Notify([this](SimCallbackListener& listener) { listener.OnTickPredicted(*this, predicted_); });
    }
    latest_ = &predicted_;
  }
  UpdateViews();
  Notify([this](SimCallbackListener& listener) { listener.OnSimulateFinished(*this, *latest_); });
}

// Compares the latest frame with the versions last announced, so entities that a rollback removes
// are reported as destroyed as well. A slot reused between calls gives both events: version 3
// replaced by 4 reports the old handle destroyed, then the new one created.
void SimGame::UpdateViews() {
  const Frame& frame = *latest_;
  // The earlier high water is included so that entities beyond the current frame's end are still
  // reported as gone.
  const std::uint32_t end = std::max(frame.EntityHighWater(), viewHighWater_);
  for (std::uint32_t index = 0; index < end; ++index) {
    const EntityHandle now = frame.EntityAt(index);
    const std::uint32_t version = now.IsNone() ? 0 : now.version;
    std::uint32_t& known = viewVersions_[index];
    if (version == known) continue;
    if (known != 0) {
      const EntityHandle gone{index, known};
      Notify([this, gone](SimCallbackListener& listener) { listener.OnEntityDestroyed(*this, gone); });
    }
    known = version;
    if (version != 0) {
      Notify([this, now](SimCallbackListener& listener) { listener.OnEntityCreated(*this, now); });
    }
  }
  viewHighWater_ = end;
}

}  // namespace simfw

#include "platform/simfw/session/SimGame.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

namespace simfw {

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
      viewVersions_(config.frame.maxEntities, 0) {
  for (int slot : localSlots_) local_.push_back(LocalSlot{slot});
  if (client_ < 0) stopped_ = true;
}

SimGame::~SimGame() { Stop(); }

void SimGame::Stop() {
  if (stopped_) return;
  stopped_ = true;
  relay_.Leave(client_);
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

void SimGame::Start() {
  assert(!started_);
  started_ = true;
  simulator_.Init(verified_);
  simulator_.Attach(predicted_);
  dispatcher_.DeliverVerified(verified_.Tick(), simulator_.Events());
  localTick_ = confirmedTick_ = predictedTick_ = verified_.Tick();
  // The first ticks get their input before any is polled: input polled at tick t is for t + delay.
  for (int i = 1; i <= simulator_.Config().inputDelayTicks; ++i) {
    for (LocalSlot& local : local_) {
      SlotTickData empty;
      empty.flags = kSlotConnected;
      relay_.Submit(client_, local.slot, localTick_ + i, empty);
    }
  }
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnGameStart(*this);
  UpdateViews();
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnSceneLoadDone(*this);
}

void SimGame::SubmitLocal(std::int32_t tick) {
  TickInput& ring = localInputs_[static_cast<std::size_t>(tick) % localInputs_.size()];
  if (ring.tick != tick) {
    ring = TickInput{};
    ring.tick = tick;
  }
  for (LocalSlot& local : local_) {
    SlotTickData& data = ring.slots[local.slot];
    data = SlotTickData{};
    data.flags = kSlotConnected;
    InputPollCallback poll(local.slot, tick, definition_->input, data);
    callbackBus_.Poll(poll);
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

void SimGame::BuildPrediction(std::int32_t tick, TickInput& out) const {
  const TickInput& local = localInputs_[static_cast<std::size_t>(tick) % localInputs_.size()];
  out.tick = tick;
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    SlotTickData& data = out.slots[slot];
    if (local.tick == tick && PlayerIsLocal(slot)) {
      data = local.slots[slot];
      continue;
    }
    // A remote slot repeats its last confirmed input when it allowed that; its commands and join
    // data are never guessed.
    const SlotTickData& last = lastConfirmed_[slot];
    data.flags = static_cast<std::uint8_t>(last.flags & (kSlotConnected | kSlotRepeatable));
    data.commandBytes = 0;
    data.playerDataBytes = 0;
    data.inputBytes = (last.flags & kSlotRepeatable) != 0 ? last.inputBytes : 0;
    std::copy_n(last.input, data.inputBytes, data.input);
  }
}

void SimGame::Step() {
  if (!started_ || stopped_ || session_.IsPaused()) return;
  const SimSessionConfig& config = simulator_.Config();
  if (localTick_ - verified_.Tick() < config.rollbackWindow) {
    ++localTick_;
    SubmitLocal(localTick_ + config.inputDelayTicks);
  }
  while (relay_.Poll(client_, localTick_, scratch_)) {
    confirmed_[static_cast<std::size_t>(scratch_.tick) % confirmed_.size()] = scratch_;
    confirmedTick_ = scratch_.tick;
  }

  bool verifiedMoved = false;
  while (verified_.Tick() < confirmedTick_ && verified_.Tick() < localTick_) {
    const std::int32_t tick = verified_.Tick() + 1;
    const TickInput& input = confirmed_[static_cast<std::size_t>(tick) % confirmed_.size()];
    simulator_.Simulate(verified_, input, true);
    std::copy(std::begin(input.slots), std::end(input.slots), lastConfirmed_);
    dispatcher_.DeliverVerified(tick, simulator_.Events());
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnTickVerified(*this, verified_);
    verifiedMoved = true;
  }

  if (localTick_ == verified_.Tick()) {
    latest_ = &verified_;
    predictedTick_ = localTick_;
  } else {
    if (verifiedMoved || latest_ == &verified_) {
      predicted_.CopyFrom(verified_);  // roll back to the verified frame and predict again
      predictedTick_ = verified_.Tick();
    }
    while (predictedTick_ < localTick_) {
      BuildPrediction(predictedTick_ + 1, scratch_);
      simulator_.Simulate(predicted_, scratch_, false);
      ++predictedTick_;
      dispatcher_.DeliverPredicted(predictedTick_, simulator_.Events());
      for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnTickPredicted(*this, predicted_);
    }
    latest_ = &predicted_;
  }
  UpdateViews();
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnSimulateFinished(*this, *latest_);
}

void SimGame::UpdateViews() {
  const Frame& frame = *latest_;
  const std::uint32_t end = std::max(frame.EntityHighWater(), viewHighWater_);
  for (std::uint32_t index = 0; index < end; ++index) {
    const EntityHandle now = frame.EntityAt(index);
    const std::uint32_t version = now.IsNone() ? 0 : now.version;
    std::uint32_t& known = viewVersions_[index];
    if (version == known) continue;
    if (known != 0) {
      for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnEntityDestroyed(*this, {index, known});
    }
    known = version;
    if (version != 0) {
      for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnEntityCreated(*this, now);
    }
  }
  viewHighWater_ = end;
}

}  // namespace simfw

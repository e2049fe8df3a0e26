/*
 * Lets a test run the simulation without a session around it. MatchDriver builds the config, the
 * game definition, the simulator and one frame, then keeps a prepared TickInput that callers fill
 * before Step simulates it. After each step the prepared data is rebuilt: join data and commands
 * are gone, while the inputs kept per slot are encoded again.
 */
#include "sim/testing/MatchHarness.h"

#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace Sim::Testing {

MatchAssets::MatchAssets(const std::filesystem::path& file) : types(MatchData::MakeAssetTypes()) {
  loaded = MatchData::Load(types, file, database);
}

bool EncodeInput(const Input& input, simfw::SlotTickData& out) {
  static constexpr simfw::PlayerRecordFormat format = simfw::InputFormatOf<Input>();
  return simfw::TickSimulator::Encode(format, &input, out.input, simfw::kMaxInputBytes, out.inputBytes);
}

bool EncodeJoinData(const RuntimePlayer& player, simfw::SlotTickData& out) {
  static constexpr simfw::PlayerRecordFormat format = simfw::PlayerDataFormatOf<RuntimePlayer>();
  return simfw::TickSimulator::Encode(format, &player, out.playerData, simfw::kMaxPlayerDataBytes,
                                      out.playerDataBytes);
}

bool EncodeCommand(const simfw::SimGameDefinition& definition, const simfw::SimCommand& command,
                   simfw::SlotTickData& out) {
  auto stream = simfw::SimBitStream::Writer(std::span(out.command));
  if (!definition.commands.Encode(command, stream)) return false;
  // The size is stored only after a successful encode, so a failure leaves commandBytes as it was.
  out.commandBytes = static_cast<std::uint8_t>(stream.BytesUsed());
  return true;
}

// The initializers rely on config_ being declared before definition_, which is built from it.
// ResetNext comes after Init because it reads the frame's tick.
MatchDriver::MatchDriver(const simfw::AssetDatabase& assets, int players, std::uint64_t seed)
    : config_(MatchData::SessionConfig(players, seed)), definition_(MakeGameDefinition(config_, assets)) {
  simulator_ = std::make_unique<simfw::TickSimulator>(config_, *definition_);
  frame_ = std::make_unique<simfw::Frame>(simulator_->Layout(), definition_->components);
  simulator_->Init(*frame_);
  ResetNext();
}

void MatchDriver::ResetNext() {
  next_ = simfw::TickInput{};
  next_.tick = frame_->Tick() + 1;
  for (int slot = 0; slot < config_.playerCount; ++slot) {
    next_.slots[slot].flags = simfw::kSlotConnected;
    // Only an input that differs from the default is encoded, so an idle slot is connected but
    // sends no input bytes.
    if (inputs_[slot] != Input{}) EncodeInput(inputs_[slot], next_.slots[slot]);
  }
}

void MatchDriver::SetInput(int slot, const Input& input) {
  inputs_[slot] = input;
  // The coming tick was already prepared by ResetNext, so the new input must be written into it as
  // well as kept.
  EncodeInput(input, next_.slots[slot]);
}

void MatchDriver::Step(bool verified) {
  simulator_->Simulate(*frame_, next_, verified);
  ResetNext();
}

}  // namespace Sim::Testing

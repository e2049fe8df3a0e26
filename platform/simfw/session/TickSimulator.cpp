#include "platform/simfw/session/TickSimulator.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/simfw/systems/FrameworkSignals.h"

namespace simfw {
namespace {

FrameConfig WithRecordSizes(FrameConfig frame, const SimGameDefinition& definition) {
  frame.inputRecordBytes = definition.input.recordBytes;
  frame.playerDataRecordBytes = definition.playerData.recordBytes;
  return frame;
}

}  // namespace

TickSimulator::TickSimulator(const SimSessionConfig& config, SimGameDefinition& definition)
    : config_(config),
      definition_(definition),
      layout_(definition.components, WithRecordSizes(config.frame, definition)),
      events_(config.eventsPerTick),
      services_{&definition.systems, &events_, definition.assets, &tick_},
      record_(std::max({definition.input.recordBytes, definition.playerData.recordBytes, 1U})),
      inputs_(std::size_t{definition.input.recordBytes} * kMaxPlayers) {
  assert(config.playerCount >= 1 && config.playerCount <= kMaxPlayers);
  ListUpdaters();
  definition.systems.Declare<ISignalPlayerDataArrived>();
  definition.systems.Declare<ISignalPlayerConnected>();
  definition.systems.Declare<ISignalPlayerDisconnected>();
}

void TickSimulator::Init(Frame& frame) {
  Attach(frame);
  FrameGlobals& globals = frame.Globals();
  globals.tick = config_.rollbackWindow;
  globals.firstTick = config_.rollbackWindow;
  globals.tickLength = config_.tickLength;
  globals.rng = SimRng::FromSeed(config_.rngSeed);
  globals.map = config_.map;
  globals.playerCount = config_.playerCount;
  frame.SetVerified(true);
  tick_ = TickContext{};
  commandSlots_ = 0;
  lastNoInputs_ = {};
  events_.BeginTick(globals.tick, true);
  for (int i = 0; i < definition_.systems.Count(); ++i) {
    if (frame.IsSystemEnabled(i)) definition_.systems.At(i).OnInit(frame);
  }
  events_.Seal();
}

void TickSimulator::Simulate(Frame& frame, const TickInput& input, bool verified) {
  Attach(frame);
  FrameGlobals& globals = frame.Globals();
  assert(input.tick == globals.tick + 1);
  globals.tick = input.tick;
  frame.SetVerified(verified);
  events_.BeginTick(globals.tick, verified);

  // One pass reads every slot's header: connection, and which slots carry input, join data or a
  // command (rarely any), so the passes after it visit only those.
  static_assert(kMaxPlayers <= 32 && BitSet20::kWords == 1);
  std::uint64_t connected = 0;
  std::uint32_t inputSlots = 0;
  std::uint32_t joinSlots = 0;
  std::uint32_t commandSlots = 0;
  // Most slots carry nothing: their three lengths are one load and one test (answered alike every
  // tick of a match), and the slots past a match's players, not even connected, one test in all.
  static_assert(offsetof(SlotTickData, playerDataBytes) == 3 && sizeof(SlotTickData::flags) == 1);
  constexpr std::uint32_t kLengths = std::endian::native == std::endian::little ? 0xFFFFFF00U : 0x00FFFFFFU;
#pragma GCC unroll 20
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    const SlotTickData& data = input.slots[slot];
    std::uint32_t header = 0;
    std::memcpy(&header, &data, sizeof(header));
    if (header == 0) continue;
    connected |= std::uint64_t{(data.flags & kSlotConnected) != 0} << slot;
    if ((header & kLengths) == 0) continue;
    const std::uint32_t bit = std::uint32_t{1} << slot;
    inputSlots |= data.inputBytes != 0 ? bit : 0U;
    joinSlots |= data.playerDataBytes != 0 ? bit : 0U;
    commandSlots |= data.commandBytes != 0 ? bit : 0U;
  }
  tick_.connected = {};
  tick_.connected.words[0] = connected;
  if (definition_.input.IsSet()) StoreInputs(frame, input, inputSlots);

  const PlayerRecordFormat& dataFormat = definition_.playerData;
  for (std::uint32_t slots = joinSlots; slots != 0; slots &= slots - 1) {
    const int slot = std::countr_zero(slots);
    const SlotTickData& data = input.slots[slot];
    std::memset(record_.data(), 0, record_.size());
    if (!dataFormat.IsSet() || !dataFormat.decode(data.PlayerData(), record_.data())) {
      spdlog::error("tick {}: slot {} sent malformed join data ({} bytes); dropped", input.tick, slot,
                    data.playerDataBytes);
      continue;
    }
    dataFormat.store(frame, slot, record_.data());
    frame.Signal(&ISignalPlayerDataArrived::PlayerDataArrived, slot);
  }

  // Slots without a command this tick hold nullptr; only those that held one last tick need it.
  for (std::uint32_t slots = commandSlots | commandSlots_; slots != 0; slots &= slots - 1) {
    const int slot = std::countr_zero(slots);
    const SlotTickData& data = input.slots[slot];
    tick_.commands[slot] = data.commandBytes > 0 ? definition_.commands.Decode(slot, data.Command()) : nullptr;
  }
  commandSlots_ = commandSlots;

  if (std::cmp_not_equal(listedSystems_, definition_.systems.Count())) ListUpdaters();
  // Each test reads the bits afresh: a system may enable or disable another during the tick. Listed
  // systems are within the bits.
  const BitSet1024& enabled = frame.EnabledSystems();
  for (const Updater& updater : updaters_) {
    if (enabled.Test(static_cast<std::size_t>(updater.index))) updater.system->Update(frame);
  }
  events_.Seal();
}

void TickSimulator::ListUpdaters() {
  const SystemList& systems = definition_.systems;
  updaters_.clear();
  // A system past the frame's enabled bits is never enabled.
  for (int i = 0; i < std::min(systems.Count(), kMaxSystems); ++i) {
    SimSystem& system = systems.At(i);
    if (dynamic_cast<const SimSignalSystem*>(&system) == nullptr) updaters_.push_back({&system, i});
  }
  listedSystems_ = static_cast<std::size_t>(systems.Count());
}

void TickSimulator::StoreInputs(Frame& frame, const TickInput& input, std::uint32_t inputSlots) {
  const PlayerRecordFormat& format = definition_.input;
  constexpr std::uint32_t kAllSlots = (std::uint32_t{1} << kMaxPlayers) - 1;
  std::uint32_t none = kAllSlots & ~inputSlots;
  for (std::uint32_t slots = inputSlots; slots != 0; slots &= slots - 1) {
    const int slot = std::countr_zero(slots);
    const SlotTickData& data = input.slots[slot];
    if (const std::byte* record = DecodedInput(slot, data)) {
      format.store(frame, slot, record);
    } else {
      spdlog::error("tick {}: slot {} sent a malformed input ({} bytes); taken as no input", input.tick, slot,
                    data.inputBytes);
      none |= std::uint32_t{1} << slot;
    }
  }
  StoreNoInputs(frame, none);
}

void TickSimulator::StoreNoInputs(Frame& frame, std::uint32_t slots) {
  const PlayerRecordFormat& format = definition_.input;
  const LastNoInputs last = lastNoInputs_;
  const bool held = last.version == frame.StructureVersion() && last.tick == frame.Tick() - 1;
  const std::uint32_t renewed = held ? slots & last.slots : 0;
  if (slots != renewed) format.storeNone(frame, slots & ~renewed);
  if (renewed != 0 && format.renewNone != nullptr) format.renewNone(frame, renewed);
  lastNoInputs_ = {frame.StructureVersion(), frame.Tick(), slots};
}

namespace {

// Takes `bytes` (a whole buffer) as the last ones, telling whether they equal the last ones (the
// bytes past a record's length are zero from every encoder; where they are not, the record is only
// decoded again). Compared before they are copied: fresh bytes mostly differ in their first word,
// and the same bytes again need no copy.
[[nodiscard]] bool SameAsLast(std::uint8_t* last, const std::uint8_t* bytes) noexcept {
  if (std::memcmp(last, bytes, kMaxInputBytes) == 0) return true;
  std::memcpy(last, bytes, kMaxInputBytes);
  return false;
}

}  // namespace

const std::byte* TickSimulator::DecodedInput(int slot, const SlotTickData& data) {
  const PlayerRecordFormat& format = definition_.input;
  std::byte* record = inputs_.data() + static_cast<std::size_t>(slot) * format.recordBytes;
  LastInput& last = lastInputs_[static_cast<std::size_t>(slot)];
  const bool sameLength = last.length == data.inputBytes;
  if (!SameAsLast(last.bytes.data(), data.input) || !sameLength) {
    last.length = data.inputBytes;
    last.valid = format.decode(data.Input(), record);
    if (last.valid && format.limit != nullptr) format.limit(record);
  }
  return last.valid ? record : nullptr;
}

void TickSimulator::ReportUnfit(std::uint32_t capacity) {
  spdlog::error("a record does not fit its {} bytes", capacity);
}

}  // namespace simfw

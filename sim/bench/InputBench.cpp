// The per-tick input exchange: one record encoded and decoded through the tick's codec (the sized
// stream), beside the same through the general bit stream; the limits alone; and one tick's input
// stage for 4 players of 20 slots (decode, limit and store), with fresh and with repeated bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/TickSimulator.h"
#include "sim/bots/BotInput.h"
#include "sim/io/Input.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace {

using namespace Sim;

constexpr int kRecords = 64;

std::array<Input, kRecords> Records() {
  std::array<Input, kRecords> records{};
  for (int i = 0; i < kRecords; ++i) records[static_cast<std::size_t>(i)] = Bots::RandomInput(7, i, i % 4);
  return records;
}

void BM_InputEncodeDecode(benchmark::State& state) {
  const simfw::PlayerRecordFormat format = simfw::InputFormatOf<Input>();
  const auto records = Records();
  std::array<std::uint8_t, simfw::kMaxInputBytes> bytes{};
  Input back{};
  std::size_t i = 0;
  for (auto _ : state) {
    std::size_t length = 0;
    format.encode(reinterpret_cast<const std::byte*>(&records[i++ % kRecords]), bytes, length);
    benchmark::DoNotOptimize(format.decode(std::span(bytes.data(), length), reinterpret_cast<std::byte*>(&back)));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_InputEncodeDecode);

// Baseline: the same through the general bit stream.
void BM_InputEncodeDecodeGeneralStream(benchmark::State& state) {
  const auto records = Records();
  std::array<std::uint8_t, simfw::kMaxInputBytes> bytes{};
  Input back{};
  std::size_t i = 0;
  for (auto _ : state) {
    Input record = records[i++ % kRecords];
    auto out = simfw::SimBitStream::Writer(bytes);
    record.Serialize(out);
    auto in = simfw::SimBitStream::Reader(std::span(bytes.data(), out.BytesUsed()));
    back = Input{};
    back.Serialize(in);
    benchmark::DoNotOptimize(in.FinishedExactly() && back.IsValid());
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_InputEncodeDecodeGeneralStream);

// The limits alone, over the headless players' records (about a fifth of their sticks are longer
// than 1 and get scaled).
// Enough records that no branch predictor learns them, few enough for the second-level cache.
void BM_InputLimit(benchmark::State& state) {
  constexpr std::size_t kMany = 1 << 13;
  std::vector<Input> records(kMany);
  for (std::size_t i = 0; i < kMany; ++i) records[i] = Bots::RandomInput(7, static_cast<std::int32_t>(i), 0);
  std::size_t i = 0;
  for (auto _ : state) {
    Input record = records[i++ % kMany];
    LimitInput(record);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_InputLimit);

// A match's simulator with its systems switched off after Init: Simulate is then the input stage.
struct InputStage {
  InputStage() {
    simulator.Init(frame);
    for (int i = 0; i < simfw::kMaxSystems; ++i) frame.SetSystemEnabled(i, false);
  }
  simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets = [this] {
    simfw::AssetDatabase loaded;
    (void)simfw::LoadAssets(MatchData::DefaultBytes(types), types, loaded);
    return loaded;
  }();
  simfw::SimSessionConfig config = MatchData::SessionConfig(4, 7);
  std::unique_ptr<simfw::SimGameDefinition> definition = MakeGameDefinition(config, assets);
  simfw::TickSimulator simulator{config, *definition};
  simfw::Frame frame{simulator.Layout(), definition->components};
};

// Argument: 1 for fresh bytes every tick, 0 for the same bytes again (held controls, prediction).
void BM_InputStage(benchmark::State& state) {
  InputStage stage;
  std::array<simfw::TickInput, 2> inputs{};
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    for (int slot = 0; slot < 4; ++slot) {
      simfw::SlotTickData& data = inputs[k].slots[slot];
      data.flags = simfw::kSlotConnected;
      const Input record = Bots::RandomInput(7, static_cast<std::int32_t>(k), slot);
      simfw::TickSimulator::Encode(stage.definition->input, &record, data.input, simfw::kMaxInputBytes,
                                   data.inputBytes);
    }
  }
  const bool fresh = state.range(0) != 0;
  std::size_t k = 0;
  for (auto _ : state) {
    simfw::TickInput& input = inputs[fresh ? k++ % 2 : 0];
    input.tick = stage.frame.Tick() + 1;
    stage.simulator.Simulate(stage.frame, input, true);
  }
}
BENCHMARK(BM_InputStage)->Arg(1)->Arg(0);

}  // namespace

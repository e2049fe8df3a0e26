// Encode + decode through PackCodec beside the library's generated serialise + parse of the same
// message: envelopes of 16 B, 256 B and 4 KiB, and a battle frame message (nested lists, decoded
// in place as the scripts' entry points do); then the decode of one frame of the largest size the
// transport takes, packed with unknown fields. Compare each pair within one run (pin the program
// to one core; use repetitions and medians).
#include <benchmark/benchmark.h>

#include <string>

#include "net/Envelope.h"
#include "net/FrameReader.h"
#include "net/PackCodec.h"
#include "net/messages/proto/BattleMsg.pb.h"

namespace {

Msg::MS2C Sample(std::size_t payload) {
  const Corvane::Bytes data(payload, 0x5A);
  return Corvane::MakeEnvelope<Msg::MS2C>(-40201, std::span<const std::uint8_t>(data));
}

// One battle frame: four players, two inputs each.
BattleMsg::BS2C_FRAMEDATA Frame() {
  BattleMsg::BS2C_FRAMEDATA frame;
  frame.set_frame(1234);
  for (int player = 0; player < 4; ++player) {
    auto& info = *frame.add_bactioninfos();
    info.set_index(player);
    for (int input = 0; input < 2; ++input) {
      auto& action = *info.add_frameactions();
      action.set_frame(1234);
      action.add_data(std::string(6, static_cast<char>('a' + player)));
    }
  }
  return frame;
}

void BM_PackCodecRoundTrip(benchmark::State& state) {
  const auto envelope = Sample(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const auto bytes = Corvane::PackCodec::Serialize(envelope);
    auto decoded = Corvane::PackCodec::Deserialize<Msg::MS2C>(*bytes);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_RawProtobufRoundTrip(benchmark::State& state) {
  const auto envelope = Sample(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string bytes;
    envelope.SerializeToString(&bytes);
    Msg::MS2C decoded;
    decoded.ParseFromString(bytes);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_PackCodecFrameRoundTrip(benchmark::State& state) {
  const auto frame = Frame();
  BattleMsg::BS2C_FRAMEDATA decoded;
  for (auto _ : state) {
    const auto bytes = Corvane::PackCodec::Serialize(frame);
    const auto status = Corvane::PackCodec::Deserialize(*bytes, decoded);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(decoded);
  }
}

void BM_RawProtobufFrameRoundTrip(benchmark::State& state) {
  const auto frame = Frame();
  BattleMsg::BS2C_FRAMEDATA decoded;
  for (auto _ : state) {
    std::string bytes;
    frame.SerializeToString(&bytes);
    decoded.ParseFromString(bytes);
    benchmark::DoNotOptimize(decoded);
  }
}

// A server envelope of FrameReader::kDefaultMaxBody bytes: its id, then two-byte unknown fields (a
// varint, an empty length-delimited field or an empty group, by the argument). The decode stops
// at MessageCodec::kMaxUnknownFields and fails.
void BM_DecodeFrameOfUnknownFields(benchmark::State& state) {
  static constexpr std::uint8_t kFields[][2] = {{0x18, 0x01}, {0x1A, 0x00}, {0x1B, 0x1C}};
  const auto& field = kFields[state.range(0)];
  Corvane::Bytes frame{0x08, 0x01};
  while (frame.size() + 2 <= Corvane::FrameReader::kDefaultMaxBody) {
    frame.insert(frame.end(), std::begin(field), std::end(field));
  }
  for (auto _ : state) {
    auto decoded = Corvane::PackCodec::Deserialize<Msg::MS2C>(frame);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}

BENCHMARK(BM_DecodeFrameOfUnknownFields)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackCodecRoundTrip)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_RawProtobufRoundTrip)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_PackCodecFrameRoundTrip);
BENCHMARK(BM_RawProtobufFrameRoundTrip);

}  // namespace

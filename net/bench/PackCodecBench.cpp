// Envelope encode + decode through PackCodec beside raw protobuf serialise + parse of the same message.
#include <benchmark/benchmark.h>

#include <string>

#include "net/Envelope.h"
#include "net/PackCodec.h"

namespace {

Msg::MS2C Sample(std::size_t payload) {
  const Corvane::Bytes data(payload, 0x5A);
  return Corvane::MakeEnvelope<Msg::MS2C>(-40201, std::span<const std::uint8_t>(data));
}

void BM_PackCodecRoundTrip(benchmark::State& state) {
  const auto envelope = Sample(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const auto bytes = Corvane::PackCodec::Serialize(envelope);
    auto decoded = Corvane::PackCodec::Deserialize<Msg::MS2C>(bytes);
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

BENCHMARK(BM_PackCodecRoundTrip)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_RawProtobufRoundTrip)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace

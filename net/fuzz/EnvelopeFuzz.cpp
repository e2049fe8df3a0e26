// Envelope decode of arbitrary bytes: never crashes; whatever decodes re-encodes to bytes that decode
// to the same envelope.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/Envelope.h"
#include "net/PackCodec.h"

namespace {

template <class P>
void RoundTrip(std::span<const std::uint8_t> input) {
  const auto first = Corvane::PackCodec::Deserialize<P>(input);
  if (!first) {
    return;
  }
  const auto bytes = Corvane::PackCodec::Serialize(*first);
  if (!bytes) {
    std::abort();  // an envelope holds no enum, so whatever decodes must encode
  }
  const auto again = Corvane::PackCodec::Deserialize<P>(*bytes);
  if (!again || again->commandid() != first->commandid() || Corvane::EnvelopeData(*again) != Corvane::EnvelopeData(*first)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  RoundTrip<Msg::MS2C>(bytes);
  RoundTrip<BattleMsg::BS2C>(bytes);
  return 0;
}

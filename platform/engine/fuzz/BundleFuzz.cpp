// Bundle files of arbitrary bytes, header and checksum included: the checksum gate itself. Decoding
// must answer null or a bundle, never crash or over-read. (Few inputs pass the CRC-32; the payload
// behind it is fuzzed by BundlePayloadFuzz.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/fuzz/BundleUse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto bundle = engine::AssetBundle::Decode(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz", &error);
  if (bundle) engine::fuzz::UseBundle(*bundle);
  return 0;
}

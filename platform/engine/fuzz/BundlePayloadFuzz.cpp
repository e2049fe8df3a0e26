// Bundle payloads of arbitrary bytes behind a header that fits them (size and CRC-32 computed), so
// every input reaches the asset table and the assets' decoders. A bundle that decodes is used as
// the client uses it (BundleUse.h); nothing may crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/BundleFormat.h"
#include "platform/engine/fuzz/BundleUse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file =
      engine::bundle_format::Frame(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (const auto bundle = engine::AssetBundle::Decode(file, "fuzz", &error)) engine::fuzz::UseBundle(*bundle);
  return 0;
}

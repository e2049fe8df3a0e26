// Bundle decoding of arbitrary bytes: must answer null or a bundle, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto bundle =
      engine::AssetBundle::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  if (bundle) static_cast<void>(bundle->GetAllAssetNames());
  return 0;
}

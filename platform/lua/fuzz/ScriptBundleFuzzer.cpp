// Script bundles arrive as downloaded files: parsing any bytes, checksum included, must fail cleanly
// or succeed. This is the checksum gate itself (few inputs pass the CRC-32); what lies behind it is
// fuzzed by ScriptBundleContentFuzzer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lua/ScriptBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bundle = lua::ScriptBundle::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (bundle) (void)bundle->ListedBundles();
  return 0;
}

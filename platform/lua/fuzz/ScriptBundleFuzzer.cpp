// Script bundles arrive as downloaded files: parsing any bytes must fail cleanly or succeed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lua/ScriptBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bundle = lua::ScriptBundle::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (bundle) (void)bundle->ListedBundles();
  return 0;
}

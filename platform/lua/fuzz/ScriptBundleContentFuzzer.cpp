// Script bundles of arbitrary bytes sealed with the checksum that fits them, so every input reaches
// the asset table: parsing must fail cleanly or give a bundle whose manifest lists its bundles.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/lua/ScriptBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file =
      lua::ScriptBundleWriter::Seal(std::string(reinterpret_cast<const char*>(data), size));
  const auto bundle = lua::ScriptBundle::Parse(file);
  if (bundle) (void)bundle->ListedBundles();
  return 0;
}

// Device prefs files of arbitrary text. Loading either reads the file or starts empty (logged), and
// whatever was read survives a save: the saved file loads again and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/engine/Prefs.h"
#include "platform/fuzzing/ScratchFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder scratch;
  const std::filesystem::path file = scratch.Write("prefs.json", std::span(data, size));
  engine::PrefsStore loaded(file);
  if (!loaded.Save()) std::abort();
  const std::string saved = ReadAll(file);
  engine::PrefsStore again(file);
  if (!again.Save() || ReadAll(file) != saved) std::abort();
  return 0;
}

// Device prefs files of arbitrary text. Loading either reads the file or starts empty (logged), and
// whatever was read survives a save: the saved file loads again and saves to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/Prefs.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this process, removed at exit: in memory when the machine has one, so that a save's
// flush is cheap.
struct Scratch {
  std::filesystem::path folder;

  Scratch() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    folder = (std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) /
             ("prefs-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, ec);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  const std::filesystem::path file = scratch.folder / "prefs.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::PrefsStore loaded(file);
  if (!loaded.Save()) std::abort();
  const std::string saved = ReadAll(file);
  engine::PrefsStore again(file);
  if (!again.Save() || ReadAll(file) != saved) std::abort();
  return 0;
}

/*
 * Gathers argument and write failures in one flag, so a seed program can add all its seeds and
 * return Finish() last. With wrong arguments the root stays empty and Add does nothing.
 */
#include "platform/fuzzing/SeedWriter.h"

#include <fstream>

#include <spdlog/spdlog.h>

namespace fuzzing {

SeedWriter::SeedWriter(int argc, char** argv) {
  if (argc != 2) {
    spdlog::error("usage: {} CORPUS_ROOT", argc > 0 ? argv[0] : "seeds");
    failed_ = true;
    return;
  }
  root_ = argv[1];
}

void SeedWriter::Add(std::string_view target, std::string_view name, std::string_view bytes) {
  if (root_.empty()) return;
  const std::filesystem::path folder = root_ / target;
  std::error_code ec;
  // insert reports true only for a target's first seed, so later seeds do not wipe earlier ones.
  if (started_.insert(std::string(target)).second) {
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
  }
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test because buffered write errors may not show until then.
  if (!out.flush()) {
    spdlog::error("seed {} cannot be written", (folder / name).string());
    failed_ = true;
  }
}

void SeedWriter::Add(std::string_view target, std::string_view name, std::span<const std::uint8_t> bytes) {
  Add(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int SeedWriter::Finish() const { return failed_ ? 1 : 0; }

}  // namespace fuzzing

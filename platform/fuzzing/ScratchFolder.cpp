/*
 * Prefers /dev/shm when it is a directory and otherwise takes the system's temporary folder; the
 * process id in the name keeps parallel fuzz processes apart.
 */
#include "platform/fuzzing/ScratchFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fuzzing {

ScratchFolder::ScratchFolder() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  folder_ = (std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) /
            ("corvane-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_, ec);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::filesystem::path ScratchFolder::Write(const std::filesystem::path& name,
                                           std::span<const std::uint8_t> bytes) const {
  const std::filesystem::path file = folder_ / name;
  // The stream is a temporary, closed at the end of this statement, so its buffer is flushed
  // before the path is returned.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace fuzzing

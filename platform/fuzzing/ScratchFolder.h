#pragma once
// A folder of this fuzz process for the targets whose decoder reads a file, removed at exit: in
// memory when the machine has one, so that writing each input is cheap.
#include <cstdint>
#include <filesystem>
#include <span>

namespace fuzzing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // `name` in the folder, holding `bytes`.
  [[nodiscard]] std::filesystem::path Write(const std::filesystem::path& name,
                                            std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace fuzzing

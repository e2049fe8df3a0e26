#pragma once
// The seed corpora of the fuzz targets, written at build time by each library's seed program with the
// library's own fixture writers: <root>/<fuzz target>/<seed name>. A target's folder is emptied
// before its first seed of the run, so a seed dropped from the program leaves no stale file.
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

class SeedWriter {
 public:
  // The seed program's arguments: its one argument is the corpus root.
  SeedWriter(int argc, char** argv);

  void Add(std::string_view target, std::string_view name, std::string_view bytes);
  void Add(std::string_view target, std::string_view name, std::span<const std::uint8_t> bytes);

  // The program's exit status: 0 when every seed was written, else 1 (the failures were logged).
  [[nodiscard]] int Finish() const;

 private:
  std::filesystem::path root_;
  std::set<std::string, std::less<>> started_;
  bool failed_ = false;
};

}  // namespace fuzzing

#pragma once
// The package file list "files.txt": one "path|md5|size" entry per line, then a last line that is
// never read. Parsing is strict where the data decides what is written: a path must be relative and
// stay inside its package (IsSafeRelativePath); the MD5 must be 32 hexadecimal digits (kept in lower
// case); the size a decimal number that fits 64 bits. Empty lines are skipped, a CR before the line
// feed is dropped, the final line feed is optional, and fields beyond the third are ignored. Any
// thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/Result.h"

namespace Corvane {

struct FileEntry {
  std::string path;  // relative to the package folder
  std::string md5;   // 32 lower-case hexadecimal digits
  std::uint64_t size = 0;
};

struct FileList {
  [[nodiscard]] static Result<std::vector<FileEntry>> Parse(std::string_view text);
  // The list text of `entries` in order, then `trailer` as the last line.
  [[nodiscard]] static std::string Format(const std::vector<FileEntry>& entries, std::string_view trailer);
  // An entry for every file below `folder` except its own "files.txt", sorted by path (the list a
  // build writes for a package folder); fails when a file cannot be read.
  [[nodiscard]] static Result<std::vector<FileEntry>> Describe(const std::filesystem::path& folder);
};

}  // namespace Corvane

// Package file lists ("files.txt") of arbitrary text. Every entry a parse gives names a file inside
// the package folder it is joined to, with a lower-case MD5; the list written back parses to the
// same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/resources/FileList.h"
#include "framework/util/RelativePath.h"

namespace {

// Joined to a package folder and normalised, the name is still below the folder.
bool StaysInside(const std::string& path) {
  const std::filesystem::path folder = "/package";
  const std::string joined = (folder / path).lexically_normal().generic_string();
  return joined.starts_with("/package/") && joined.size() > std::string_view("/package/").size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The path rule alone, on the whole input as one name.
  if (Corvane::IsSafeRelativePath(text) && !StaysInside(std::string(text))) std::abort();

  const auto parsed = Corvane::FileList::Parse(text);
  if (!parsed) return 0;
  for (const Corvane::FileEntry& entry : parsed.Value()) {
    if (!StaysInside(entry.path) || entry.md5.size() != 32 ||
        entry.md5.find_first_not_of("0123456789abcdef") != std::string::npos) {
      std::abort();
    }
  }
  const auto again = Corvane::FileList::Parse(Corvane::FileList::Format(parsed.Value(), "trailer"));
  if (!again || again.Value().size() != parsed.Value().size()) std::abort();
  for (std::size_t i = 0; i < again.Value().size(); ++i) {
    const Corvane::FileEntry& a = again.Value()[i];
    const Corvane::FileEntry& b = parsed.Value()[i];
    if (a.path != b.path || a.md5 != b.md5 || a.size != b.size) std::abort();
  }
  return 0;
}

#include "framework/resources/FileList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "framework/util/RelativePath.h"
#include "framework/util/Util.h"

namespace Corvane {

Result<std::vector<FileEntry>> FileList::Parse(std::string_view text) {
  using Fail = Result<std::vector<FileEntry>>;
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // The last line is the trailer, whatever it holds.
  if (!lines.empty()) lines.pop_back();
  std::vector<FileEntry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    const std::string where = "files.txt line " + std::to_string(i + 1) + ": ";
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= line.size();) {
      const std::size_t end = std::min(line.find('|', start), line.size());
      fields.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    if (fields.size() < 3) return Fail::Fail(where + "fewer than three fields");
    FileEntry entry;
    entry.path = std::string(fields[0]);
    if (!IsSafeRelativePath(entry.path)) return Fail::Fail(where + "path refused: " + entry.path);
    if (fields[1].size() != 32) return Fail::Fail(where + "not an MD5: " + std::string(fields[1]));
    for (const char c : fields[1]) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return Fail::Fail(where + "not an MD5: " + std::string(fields[1]));
      entry.md5.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // from_chars reads digits only, whatever the process locale.
    const std::string_view size = fields[2];
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), entry.size);
    if (size.empty() || ec != std::errc{} || end != size.data() + size.size())
      return Fail::Fail(where + "size is not a number: " + std::string(size));
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FileList::Format(const std::vector<FileEntry>& entries, std::string_view trailer) {
  std::string text;
  for (const FileEntry& entry : entries)
    text += entry.path + "|" + entry.md5 + "|" + std::to_string(entry.size) + "\n";
  text.append(trailer).append("\n");
  return text;
}

Result<std::vector<FileEntry>> FileList::Describe(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<FileEntry> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string path = it->path().lexically_relative(folder).generic_string();
    if (path == "files.txt") continue;
    const Result<std::string> md5 = Util::md5file(it->path().string());
    if (!md5) return Result<std::vector<FileEntry>>::Fail(md5.Error());
    entries.push_back({path, md5.Value(), static_cast<std::uint64_t>(it->file_size(ec))});
  }
  if (ec) return Result<std::vector<FileEntry>>::Fail("cannot list " + folder.string() + ": " + ec.message());
  std::sort(entries.begin(), entries.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  return entries;
}

Result<bool> FileList::NeedsDownload(const std::string& localFile, std::string_view md5) {
  const Result<std::optional<std::string>> digest = Util::md5RegularFile(localFile);
  if (!digest) return Result<bool>::Fail(digest.Error());
  return !digest.Value() || *digest.Value() != md5;
}

}  // namespace Corvane

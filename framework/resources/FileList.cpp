/*
 * Reads, writes and builds package file lists. Parse cuts the text into lines, drops the last as
 * the trailer and turns each other non-empty line into an entry, stopping at the first bad one, so
 * a caller gets the whole list or an error. Describe makes the entries from a real folder, and
 * Format writes them in the form Parse reads back.
 */
#include "framework/resources/FileList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "framework/util/RelativePath.h"
#include "framework/util/Util.h"

namespace Corvane {

Result<std::vector<FileEntry>> FileList::Parse(std::string_view text) {
  using Fail = Result<std::vector<FileEntry>>;
  std::vector<std::string_view> lines;
  // A closing line feed adds no empty line: "x", "end" come out the same with or without one, and
  // "end" is the trailer.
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
  entries.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    const auto fail = [i](std::string_view why, std::string_view what) {
      return Fail::Fail("files.txt line " + std::to_string(i + 1) + ": " + std::string(why) +
                        std::string(what));
    };
    // The first three fields; the rest of the line is ignored.
    std::array<std::string_view, 3> fields;
    std::size_t count = 0;
    // `<=` lets an empty last field count: "a|b|" has three fields and goes on to the field
    // checks, while "a|b" has two and is refused here.
    for (std::size_t start = 0; count < fields.size() && start <= line.size(); ++count) {
      const std::size_t end = std::min(line.find('|', start), line.size());
      fields[count] = line.substr(start, end - start);
      start = end + 1;
    }
    if (count < fields.size()) return fail("fewer than three fields", "");
    FileEntry entry;
    entry.path = std::string(fields[0]);
    if (!IsSafeRelativePath(entry.path)) return fail("path refused: ", entry.path);
    if (fields[1].size() != 32) return fail("not an MD5: ", fields[1]);
    entry.md5.resize(fields[1].size());
    for (std::size_t k = 0; k < fields[1].size(); ++k) {
      const auto c = static_cast<unsigned char>(fields[1][k]);
      if (!std::isxdigit(c)) return fail("not an MD5: ", fields[1]);
      entry.md5[k] = static_cast<char>(std::tolower(c));
    }
    // from_chars reads digits only, whatever the process locale.
    const std::string_view size = fields[2];
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), entry.size);
    // Overflow sets ec, and text after the digits, as in "12x", leaves `end` short of the field's
    // end.
    if (size.empty() || ec != std::errc{} || end != size.data() + size.size())
      return fail("size is not a number: ", size);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FileList::Format(const std::vector<FileEntry>& entries, std::string_view trailer) {
  std::string text;
  for (const FileEntry& entry : entries)
    text += entry.path + "|" + entry.md5 + "|" + std::to_string(entry.size) + "\n";
  // The trailer line is written even when empty; without it Parse would drop the last entry.
  text.append(trailer).append("\n");
  return text;
}

Result<std::vector<FileEntry>> FileList::Describe(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<FileEntry> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // generic_string separates with '/' on every platform, so the list does not depend on where it
    // was built.
    const std::string path = it->path().lexically_relative(folder).generic_string();
    // Matches only the list at the top: "sub/files.txt" is an entry like any other.
    if (path == "files.txt") continue;
    const Result<std::string> md5 = Util::md5file(it->path().string());
    if (!md5) return Result<std::vector<FileEntry>>::Fail(md5.Error());
    entries.push_back({path, md5.Value(), static_cast<std::uint64_t>(it->file_size(ec))});
  }
  if (ec) return Result<std::vector<FileEntry>>::Fail("cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting gives the same folder the same list each time.
  std::sort(entries.begin(), entries.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  return entries;
}

}  // namespace Corvane

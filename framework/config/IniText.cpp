/*
 * Splits INI text into nested section and key maps in one forward pass, keeping nothing between
 * calls. Each line is cut out as a view and trimmed, then meets a fixed order of tests: blank or
 * comment, too long, section header, key=value. The current section carries over from line to line
 * and decides where a value is stored.
 */
#include "framework/config/IniText.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "framework/util/NumberText.h"

namespace Corvane {

IniText::Sections IniText::Parse(std::string_view text, std::string_view source) {
  Sections sections;
  if (text.find('\0') != std::string_view::npos) {
    spdlog::warn("INI {} holds a NUL byte: not read, every setting keeps its default", source);
    return sections;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::optional<std::string> section = std::string();  // nullopt after an unusable header
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A last line without a line feed has end at text.size(), so start passes the size and the
    // loop stops: "a=1\nb=2" (7 bytes) gives starts 0, 4 and 8.
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Taken before trimming, so outer blanks count towards the limit but the CR does not.
    const std::size_t length = line.size();
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (length > kMaxLineBytes) {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) {
        spdlog::warn("INI {} line {}: longer than {} bytes and not key=value; ignored", source, number,
                     kMaxLineBytes);
        continue;
      }
      const std::string_view key = TrimBlanks(line.substr(0, equals));
      spdlog::warn("INI {} line {}: the value of {} is longer than {} bytes; not read, default kept", source,
                   number, key, kMaxLineBytes);
      // Looks up with find, since operator[] would create an empty section just to erase from it.
      if (section) {
        if (const auto it = sections.find(*section); it != sections.end()) {
          if (const auto old = it->second.find(key); old != it->second.end()) it->second.erase(old);
        }
      }
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') {
        spdlog::warn("INI {} line {}: unclosed section header; its keys are ignored", source, number);
        section.reset();
        continue;
      }
      // The length cannot underflow: a lone "[" fails the test above, so at least two characters
      // remain here.
      section = std::string(TrimBlanks(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      spdlog::warn("INI {} line {}: not key=value; ignored", source, number);
      continue;
    }
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) {
      spdlog::warn("INI {} line {}: no key before \"=\"; ignored", source, number);
      continue;
    }
    if (!section) continue;
    // The section is created by its first stored key, so a header without keys leaves no entry.
    // "a=b=c" stores "b=c" under "a".
    sections[*section].insert_or_assign(std::string(key), std::string(TrimBlanks(line.substr(equals + 1))));
  }
  return sections;
}

}  // namespace Corvane

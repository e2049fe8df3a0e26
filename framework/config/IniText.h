#pragma once
// The text form of the client's INI configuration, read line by line:
// - "[Name]" opens the section Name; keys before any section belong to the section "".
// - "key=value" is split at the first "=", both sides trimmed; a later line with the same key in the
//   same section replaces the value.
// - Empty lines and lines that start with ";" or "#" are skipped; a UTF-8 byte-order mark at the
//   start is dropped; a CR before a line feed is dropped.
// - Any other line ("key: value", a key without "=", an unclosed "[") is ignored with a warning;
//   after an unusable section header the keys up to the next header are ignored too.
// - A line longer than kMaxLineBytes is an error for its key: nothing is stored for it, any earlier
//   value of the key is dropped, and the warning names the key. A value is never cut.
// - A text holding a NUL byte is not an INI text: one warning, and no section at all.
// Every warning names the source, the line number and the key where there is one. Any thread.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvane {

class IniText {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;  // without the line end

  using Section = std::map<std::string, std::string, std::less<>>;
  using Sections = std::map<std::string, Section, std::less<>>;

  // `source` names the text in warnings (the resource path).
  [[nodiscard]] static Sections Parse(std::string_view text, std::string_view source);
};

}  // namespace Corvane

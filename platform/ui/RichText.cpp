/*
 * Builds markup by plain appending; the body is escaped, while the colour digits go in as given.
 */
#include "platform/ui/RichText.h"

namespace ui::RichText {

std::string Escape(std::string_view text) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string out;
  out.reserve(text.size());
  // Going byte by byte works for UTF-8, whose multi-byte characters never contain '<'.
  for (const char c : text) {
    out += c;
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}

std::string Color(std::string_view hex, std::string_view text) {
  std::string out = "<color=#";
  out += hex;
  out += '>';
  out += Escape(text);
  out += "</color>";
  return out;
}

}  // namespace ui::RichText

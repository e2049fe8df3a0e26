#include "platform/ui/RichText.h"

namespace ui {

std::string EscapeRichText(std::string_view text) {
  constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    escaped += c;
    if (c == '<') escaped += kZeroWidthSpace;
  }
  return escaped;
}

}  // namespace ui

#pragma once
// Rich text of UI texts: tags such as "<color=#ff0000>" or "<b>" style what they enclose. Text that
// comes from players (names, messages) is escaped before it goes into rich text, so that what they
// typed shows as written and cannot open or close tags.
#include <string>
#include <string_view>

namespace ui {

// Every "<" becomes "<\u200B" (a zero-width space after it), which no tag begins with.
[[nodiscard]] std::string EscapeRichText(std::string_view text);

}  // namespace ui

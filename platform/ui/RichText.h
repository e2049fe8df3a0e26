#pragma once
// Rich-text markup of UI texts ("<color=#rrggbb>...</color>" and the like). Markup is built around
// text that may come from players: Escape makes such text show as it reads, never as markup.
#include <string>
#include <string_view>

namespace ui::RichText {

// `text` with a zero-width space (U+200B) after every '<', so no tag can open or close inside it;
// the text reads the same.
[[nodiscard]] std::string Escape(std::string_view text);

// "<color=#" + hex + ">" + Escape(text) + "</color>"; `hex` is the colour's digits without "#".
[[nodiscard]] std::string Color(std::string_view hex, std::string_view text);

}  // namespace ui::RichText

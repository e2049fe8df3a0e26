/*
 * Sorts command-line words into a name-to-text map and reads them back as text or bounded whole
 * numbers. Parsing stops at the first error, and Number can add one later, so callers check Error
 * after their reads too.
 */
#include "app/relay/Flags.h"

#include <charconv>

namespace app {

Flags::Flags(const std::vector<std::string>& args, const std::set<std::string>& valued,
             const std::set<std::string>& switches) {
  for (std::size_t i = 0; i < args.size() && error_.empty(); ++i) {
    const std::string& name = args[i];
    if (switches.contains(name)) {
      values_[name] = "";
    } else if (!valued.contains(name)) {
      error_ = "unknown option " + name;
    } else if (i + 1 == args.size()) {
      error_ = name + " needs a value";
    } else {
      // The next word is taken as the value whatever it looks like, even another option's name,
      // and the increment keeps it from being read as a name.
      values_[name] = args[++i];
    }
  }
}

std::optional<std::string> Flags::Text(const std::string& name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int64_t> Flags::Number(const std::string& name, std::int64_t min, std::int64_t max) {
  const std::optional<std::string> text = Text(name);
  if (!text) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc{} || end != text->data() + text->size() || value < min || value > max) {
    // An earlier error is kept, so the first one is reported.
    if (error_.empty()) error_ = name + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return std::nullopt;
  }
  return value;
}

}  // namespace app

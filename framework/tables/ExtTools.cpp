/*
 * Turns cell text into int, float or bool results: numbers go through one template to ParseNumber,
 * bools through a trimmed word comparison, and a missing cell fails before either.
 */
#include "framework/tables/ExtTools.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/util/NumberText.h"

namespace Corvane {
namespace {

constexpr const char* kMissing = "value cannot be null";

template <typename T>
Result<T> ParseCell(const std::optional<std::string_view>& text) {
  if (!text) return Result<T>::Fail(kMissing);
  return ParseNumber<T>(*text);
}

// Texts of different length are never equal, so "tru" does not match "true".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter: std::tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Result<int> ExtTools::ToInt(const std::optional<std::string_view>& text) { return ParseCell<int>(text); }

Result<float> ExtTools::ToFloat(const std::optional<std::string_view>& text) {
  return ParseCell<float>(text);
}

Result<bool> ExtTools::ToBool(const std::optional<std::string_view>& text) {
  if (!text) return Result<bool>::Fail(kMissing);
  const std::string_view word = TrimBlanks(*text);
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  // Quotes the cell untrimmed, so stray blanks show in the error.
  return Result<bool>::Fail("string was not recognized as a valid boolean: " + std::string(*text));
}

}  // namespace Corvane

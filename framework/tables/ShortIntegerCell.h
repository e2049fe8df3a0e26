#pragma once
// The int cells of a table are mostly a few plain digits. This reads one to eight digits with nothing
// around them as one 64-bit word instead of a digit at a time; nullopt for every other text (a sign
// too, as negative cells are rare), which the general parse reads (or refuses). Where it gives a
// value, ParsePlainInteger<int> gives the same one.
//
// It loads the eight bytes that end where the text ends, so those must be readable: a table cell
// always has them, as it follows the table's counts and its own length bytes.
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace Corvane {

[[nodiscard]] inline std::optional<int> ParseShortInteger(std::string_view text) noexcept {
  static_assert(std::endian::native == std::endian::little, "the text's first byte is the word's lowest");
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  const std::size_t digits = text.size();
  if (digits == 0 || digits > 8) return std::nullopt;
  std::uint64_t word;
  std::memcpy(&word, text.data() + text.size() - 8, sizeof word);
  // The bytes before the digits are cleared and left out of the subtraction: they read as leading
  // zero digits.
  const auto before = static_cast<unsigned>(8 * (8 - digits));
  word = ((word >> before) << before) - (kZeros << before);
  // Every byte a digit: none borrowed below '0' or came to 10 or more (either sets its top bit).
  if (((word | (word + 0x7676767676767676)) & 0x8080808080808080) != 0) return std::nullopt;
  // Digits to pairs, pairs to fours, fours to the eight-digit value.
  word = word * 10 + (word >> 8);
  constexpr std::uint64_t kMask = 0x000000FF000000FF;
  word = ((word & kMask) * (100 + (std::uint64_t{1000000} << 32)) +
          ((word >> 16) & kMask) * (1 + (std::uint64_t{10000} << 32))) >>
         32;
  return static_cast<int>(word);
}

}  // namespace Corvane

/*
 * Compares the library's number reading with a plain reference built on std::from_chars, and
 * checks its blank trimming and its digits-only shortcut directly. ReferenceParse gives the
 * expected result, and ExpectSameAsReference holds ParseNumber to the same value or the same
 * refusal text. A hand-written table pins the edges of int, and a seeded run then sends thousands
 * of short texts through the same comparison for signed, unsigned and floating types.
 */
#include "framework/util/NumberText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

// The straightforward reading ParseNumber must match: trim the C locale's blanks, drop a lone '+',
// then std::from_chars over the rest, which must be used up.
template <typename T>
Result<T> ReferenceParse(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
  // The sign is dropped only when something other than '-' follows: "+7" becomes "7", a lone "+"
  // stays and is refused, and "+-5" keeps its plus so that it is not read as -5.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Range is tested before leftover characters, because from_chars reports an overflowing run of
  // digits even when strangers follow it: as an int, "99999999999x" is too large, not badly
  // formatted.
  if (ec == std::errc::result_out_of_range) return Result<T>::Fail("value was too large or too small: " + std::string(text));
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty())
    return Result<T>::Fail("input string was not in a correct format: " + std::string(text));
  return value;
}

// Refusals are compared as whole strings, so ParseNumber must quote the text as it was given,
// blanks included. A failing ASSERT leaves only this helper; the calling loop goes on with the
// next text.
template <typename T>
void ExpectSameAsReference(const std::string& text) {
  const Result<T> got = ParseNumber<T>(text);
  const Result<T> want = ReferenceParse<T>(text);
  ASSERT_EQ(got.Ok(), want.Ok()) << '"' << text << '"';
  if (want) {
    ASSERT_EQ(got.Value(), want.Value()) << '"' << text << '"';
  } else {
    ASSERT_EQ(got.Error(), want.Error()) << '"' << text << '"';
  }
}

TEST(NumberText, BlanksAreTheCLocaleSpaces) {
  // The cast makes the upper 128 codes negative where char is signed, so this also covers
  // characters that std::isspace may not be handed as they are.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(IsBlank(static_cast<char>(c)), std::isspace(c) != 0) << c;
  EXPECT_EQ(TrimBlanks(" \t\v\f\r\n x y \n"), "x y");
  // 0xA0 is a no-break space in Latin-1 but no blank in the C locale, so trimming stops at it.
  EXPECT_EQ(TrimBlanks(" \xA0 "), "\xA0");
  EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(NumberText, WholeNumbersAtTheirEdges) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* text;
    std::optional<int> value;  // nullopt: refused
    const char* error = "";    // start of the refusal
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"7", 7},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {" 42 ", 42},
      {"\t-3\n", -3},
      {"\v5\f\r", 5},
      {"123456789", 123456789},
      {"-999999999", -999999999},
      {"1234567890", 1234567890},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"+2147483647", kMax},
      {"0000000000002147483647", kMax},
      {"2147483648", std::nullopt, "value was too large or too small: 2147483648"},
      {"-2147483649", std::nullopt, "value was too large or too small"},
      {"99999999999999999999", std::nullopt, "value was too large or too small"},
      {"", std::nullopt, "input string was not in a correct format: "},
      {"  ", std::nullopt, "input string was not in a correct format"},
      {"-", std::nullopt, "input string was not in a correct format"},
      {"+", std::nullopt, "input string was not in a correct format"},
      {"+-5", std::nullopt, "input string was not in a correct format"},
      {"--5", std::nullopt, "input string was not in a correct format"},
      {"- 5", std::nullopt, "input string was not in a correct format"},
      {"1x", std::nullopt, "input string was not in a correct format: 1x"},
      {"1 2", std::nullopt, "input string was not in a correct format"},
      {"1.5", std::nullopt, "input string was not in a correct format"},
      {"\xA0" "5", std::nullopt, "input string was not in a correct format"},
      {"٥", std::nullopt, "input string was not in a correct format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<int> parsed = ParseNumber<int>(c.text);
    ASSERT_EQ(parsed.Ok(), c.value.has_value()) << parsed.Error();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; a row may give just the opening words of its refusal.
    if (c.value) EXPECT_EQ(parsed.Value(), *c.value);
    else EXPECT_EQ(parsed.Error().rfind(c.error, 0), 0U) << parsed.Error();
    // The wider type moves the edge: "2147483648" is refused as an int and accepted as a 64-bit
    // integer.
    ExpectSameAsReference<int>(c.text);
    ExpectSameAsReference<std::int64_t>(c.text);
  }
  // The shortcut takes only plain digits, at most as many as always fit.
  EXPECT_EQ(ParsePlainInteger<int>("-123456789"), -123456789);
  // Ten digits can exceed 2147483647, so the shortcut stops at nine for int and declines even this
  // value, which would fit. ParseNumber still reads it, as the table shows.
  EXPECT_EQ(ParsePlainInteger<int>("1234567890"), std::nullopt);
  EXPECT_EQ(ParsePlainInteger<int>(" 1"), std::nullopt);
  EXPECT_EQ(ParsePlainInteger<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(ParsePlainInteger<std::int64_t>("-999999999999999999"), -999999999999999999);
}

// Texts drawn from digits, signs, blanks and strangers, up to 22 characters: the same value or the
// same refusal as the reference.
TEST(NumberText, SeededTextsReadAsTheReferenceReadsThem) {
  std::mt19937 random(20261227);
  // Repeated digits and signs are drawn more often. With 'x' as the only letter, no text can spell
  // "nan", which would never compare equal to itself in the float check.
  const std::string alphabet = "0123456789000999--+  \t\nx.\xA0";
  std::uniform_int_distribution<std::size_t> length(0, 22);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> plain(0, 3);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t n = length(random);
    if (plain(random) == 0) {
      // Mostly well-formed numbers, where the shortcut is taken.
      if (random() & 1) text.push_back('-');
      // Gives 1 to 12 digits, on both sides of the nine-digit cut: a length of 22 makes 22 % 12 +
      // 1 = 11 digits, too many for int.
      for (std::size_t k = 0; k < n % 12 + 1; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    } else {
      for (std::size_t k = 0; k < n; ++k) text.push_back(alphabet[pick(random)]);
    }
    ExpectSameAsReference<int>(text);
    ExpectSameAsReference<std::int64_t>(text);
    ExpectSameAsReference<unsigned>(text);
    ExpectSameAsReference<float>(text);
  }
}

}  // namespace
}  // namespace Corvane

#include "platform/simfw/physics/KeptCopies.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace simfw::physics {
namespace {

struct Value {
  std::array<std::uint64_t, 3> words;
};

using Values = std::array<Value, 8>;

Values Numbered() {
  Values values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t w = 0; w < 3; ++w) values[i].words[w] = 0x9E3779B97F4A7C15ull * (3 * i + w + 1);
  }
  return values;
}

// Every kept value is watched, whatever runs the kept ones make: one after another, with gaps,
// out of order, with nones between them. A value that is not kept is not.
TEST(KeptCopies, TellsAByteChangedInAnyKeptValue) {
  constexpr int kNone = -1;
  const std::vector<std::vector<int>> cases = {
      {0},
      {0, 1, 2, 3, 4, 5, 6, 7},
      {1, 2, 4, 5, 6},
      {3, 2, 1},
      {kNone, 0, 1, kNone, 2, 7},
      {kNone},
  };
  for (const std::vector<int>& kept : cases) {
    for (std::size_t changed = 0; changed < Values{}.size(); ++changed) {
      for (std::size_t byte = 0; byte < sizeof(Value); byte += 7) {
        Values values = Numbered();
        KeptCopies<Value, 8> copies;
        for (int i : kept) {
          ASSERT_TRUE(copies.Keep(i == kNone ? nullptr : &values[static_cast<std::size_t>(i)]));
        }
        EXPECT_TRUE(copies.Same());
        reinterpret_cast<std::byte*>(&values[changed])[byte] ^= std::byte{0x10};
        bool watched = false;
        for (int i : kept) watched |= i == static_cast<int>(changed);
        EXPECT_EQ(copies.Same(), !watched)
            << "value " << changed << ", byte " << byte << ", case of " << kept.size();
      }
    }
  }
}

// A moved copy is compared where its value went, against the bytes it was kept with.
TEST(KeptCopies, ComparesMovedCopiesWhereTheirValuesWent) {
  Values values = Numbered();
  KeptCopies<Value, 8> copies;
  for (std::size_t i = 0; i < 4; ++i) ASSERT_TRUE(copies.Keep(&values[i]));
  ASSERT_TRUE(copies.Same());
  Values moved = values;
  values = {};
  EXPECT_FALSE(copies.Same());
  // Moved one place up, so the run now starts with copy 1's value.
  for (std::size_t i = 0; i < 4; ++i) copies.Move(i, &moved[(i + 1) % 4]);
  EXPECT_FALSE(copies.Same());
  for (std::size_t i = 0; i < 4; ++i) copies.Move(i, &moved[i]);
  EXPECT_TRUE(copies.Same());
  moved[3].words[2] ^= 1;
  EXPECT_FALSE(copies.Same());
}

TEST(KeptCopies, KeepsAsManyAsItHolds) {
  Values values = Numbered();
  KeptCopies<Value, 2> copies;
  EXPECT_TRUE(copies.Keep(&values[0]));
  EXPECT_TRUE(copies.Keep(nullptr));
  EXPECT_FALSE(copies.Keep(&values[1]));
  EXPECT_TRUE(copies.Has(0));
  EXPECT_FALSE(copies.Has(1));
  copies.Clear();
  EXPECT_TRUE(copies.Keep(&values[1]));
}

}  // namespace
}  // namespace simfw::physics

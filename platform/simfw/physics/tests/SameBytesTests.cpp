#include "platform/simfw/physics/SameBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace simfw::physics {
namespace {

template <std::size_t kWords>
struct Words {
  std::array<std::uint64_t, kWords> w;
};

// Equal values agree and a single flipped bit anywhere tells them apart, in both forms and at every
// size the rounds and tails split differently (a tail of 8 or 16 bytes, whole rounds, both).
template <std::size_t kWords>
void ExpectEveryBitCounts() {
  Words<kWords> a{};
  for (std::size_t i = 0; i < kWords; ++i) a.w[i] = 0x9E3779B97F4A7C15ull * (i + 1);
  const Words<kWords> same = a;
  EXPECT_TRUE(SameBytes(a, same)) << kWords;
  EXPECT_TRUE(SameBytes<true>(a, same)) << kWords;
  for (std::size_t bit = 0; bit < sizeof a * 8; ++bit) {
    Words<kWords> b = a;
    auto* bytes = reinterpret_cast<unsigned char*>(&b);
    bytes[bit / 8] = static_cast<unsigned char>(bytes[bit / 8] ^ (1u << (bit % 8)));
    EXPECT_FALSE(SameBytes(a, b)) << kWords << " words, bit " << bit;
    EXPECT_FALSE(SameBytes<true>(a, b)) << kWords << " words, bit " << bit;
  }
}

TEST(SameBytes, TellsApartValuesThatDifferInAnyBit) {
  ExpectEveryBitCounts<1>();
  ExpectEveryBitCounts<2>();
  ExpectEveryBitCounts<3>();
  ExpectEveryBitCounts<4>();
  ExpectEveryBitCounts<5>();
  ExpectEveryBitCounts<6>();
  ExpectEveryBitCounts<7>();
  ExpectEveryBitCounts<12>();
  ExpectEveryBitCounts<41>();
}

}  // namespace
}  // namespace simfw::physics

#pragma once
// Fixed-size bit set kept in 64-bit words: bit b lives in word b / 64 at position b % 64. Plain data,
// safe inside a frame, serialised as its raw words (word 0 first). Touching a bit at or past the size
// is a programmer error.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace simfw {

template <std::size_t Bits>
struct BitSet {
  static constexpr std::size_t kBits = Bits;
  static constexpr std::size_t kWords = (Bits + 63) / 64;
  std::array<std::uint64_t, kWords> words{};

  constexpr void Set(std::size_t bit) noexcept {
    assert(bit < Bits);
    words[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  constexpr void Clear(std::size_t bit) noexcept {
    assert(bit < Bits);
    words[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
  }
  constexpr void Assign(std::size_t bit, bool on) noexcept { on ? Set(bit) : Clear(bit); }
  [[nodiscard]] constexpr bool Test(std::size_t bit) const noexcept {
    assert(bit < Bits);
    return (words[bit / 64] >> (bit % 64)) & 1U;
  }
  [[nodiscard]] constexpr bool ContainsAll(const BitSet& other) const noexcept {
    for (std::size_t i = 0; i < kWords; ++i) {
      if ((words[i] & other.words[i]) != other.words[i]) return false;
    }
    return true;
  }
  // Any stream with SerializeBits(std::uint64_t&, int bits), reading or writing.
  template <class Stream>
  void Serialize(Stream& stream) {
    for (std::uint64_t& word : words) stream.SerializeBits(word, 64);
  }
  friend constexpr bool operator==(const BitSet&, const BitSet&) noexcept = default;
};

using BitSet20 = BitSet<20>;
using BitSet128 = BitSet<128>;
using BitSet256 = BitSet<256>;
using BitSet512 = BitSet<512>;
using BitSet1024 = BitSet<1024>;
using BitSet2048 = BitSet<2048>;
using BitSet4096 = BitSet<4096>;

}  // namespace simfw

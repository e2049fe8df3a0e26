#pragma once
// The 22-byte key that config table files are scrambled with: byte i of the inflated data is stored
// XOR-ed with key byte (i mod 22). The tool that writes the tables uses the same key; changing it
// makes every table on the device unreadable.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Corvane::ReadExcel {

inline constexpr std::array<std::uint8_t, 22> kXorScale = {
    0x5A, 0xC3, 0x17, 0x8E, 0x21, 0xF4, 0x6B, 0x09, 0xB2, 0x3D, 0x90,
    0x4F, 0xE6, 0x12, 0x7C, 0xA8, 0x35, 0xD1, 0x68, 0x0B, 0x9F, 0x44,
};

// Scrambles or restores in place (XOR is its own inverse); byte 0 of `bytes` is byte `position` of
// the data, so that the data can be restored piece by piece as it arrives.
inline void XorScramble(std::span<std::uint8_t> bytes, std::size_t position = 0) noexcept {
  // Four key lengths are eleven 64-bit words: byte by byte up to where the key starts over, then
  // whole spans of those a word at a time, then the tail byte by byte.
  constexpr std::size_t kKey = kXorScale.size();
  constexpr std::size_t kWords = kKey * 4 / sizeof(std::uint64_t);
  static constexpr std::array<std::uint64_t, kWords> kWide = [] {
    std::array<std::uint64_t, kWords> wide{};
    for (std::size_t i = 0; i < kWords * sizeof(std::uint64_t); ++i)
      wide[i / 8] |= static_cast<std::uint64_t>(kXorScale[i % kKey]) << (8 * (i % 8));
    return wide;
  }();
  static_assert(std::endian::native == std::endian::little,
                "the wide key is laid out for little-endian words");
  constexpr std::size_t kSpan = sizeof(kWide);
  std::size_t i = 0;
  for (std::size_t k = position % kKey; k != 0 && i < bytes.size(); ++i, k = (k + 1) % kKey) bytes[i] ^= kXorScale[k];
  for (; i + kSpan <= bytes.size(); i += kSpan) {
    for (std::size_t w = 0; w < kWords; ++w) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i + w * 8, 8);
      word ^= kWide[w];
      std::memcpy(bytes.data() + i + w * 8, &word, 8);
    }
  }
  for (std::size_t k = 0; i < bytes.size(); ++i, ++k) bytes[i] ^= kXorScale[k % kKey];
}

}  // namespace Corvane::ReadExcel

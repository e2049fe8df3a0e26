#pragma once
// The 22-byte key that config table files are scrambled with: byte i of the inflated data is stored
// XOR-ed with key byte (i mod 22). The tool that writes the tables uses the same key; changing it
// makes every table on the device unreadable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Corvane::ReadExcel {

inline constexpr std::array<std::uint8_t, 22> kXorScale = {
    0x5A, 0xC3, 0x17, 0x8E, 0x21, 0xF4, 0x6B, 0x09, 0xB2, 0x3D, 0x90,
    0x4F, 0xE6, 0x12, 0x7C, 0xA8, 0x35, 0xD1, 0x68, 0x0B, 0x9F, 0x44,
};

// Scrambles or restores in place (XOR is its own inverse); byte 0 of `bytes` is byte 0 of the data.
inline void XorScramble(std::span<std::uint8_t> bytes) noexcept {
  // Whole key lengths first (no division per byte), then the tail.
  constexpr std::size_t kKey = kXorScale.size();
  std::size_t i = 0;
  for (; i + kKey <= bytes.size(); i += kKey)
    for (std::size_t k = 0; k < kKey; ++k) bytes[i + k] ^= kXorScale[k];
  for (std::size_t k = 0; i < bytes.size(); ++i, ++k) bytes[i] ^= kXorScale[k];
}

}  // namespace Corvane::ReadExcel

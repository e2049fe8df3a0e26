#pragma once
// The Adler-32 checksum that ends a zlib stream (RFC 1950): A = 1 + the sum of the bytes, B = the sum
// of the A after each byte, both mod 65521, as (B << 16) | A. Computed here a block at a time in
// sixteen independent lanes of vector adds, several times faster than a byte at a time, so that
// checking an inflated table costs little beside inflating it.
#include <cstdint>
#include <span>

namespace Corvane {

class Adler32 {
 public:
  // The checksum of no bytes.
  static constexpr std::uint32_t kInitial = 1;

  // The checksum of the bytes summed so far (`sum`) followed by `bytes`, so that data can be summed
  // piece by piece as it arrives.
  [[nodiscard]] static std::uint32_t Update(std::uint32_t sum, std::span<const std::uint8_t> bytes) noexcept;
};

}  // namespace Corvane

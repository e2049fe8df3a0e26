#include "framework/tables/Adler32.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Corvane {
namespace {

constexpr std::uint32_t kModulus = 65521;
constexpr std::size_t kLanes = 16;
// Lane chunks per block: the lanes' running sums of sums stay below 2^32 for 255-valued bytes
// (255 x k(k+1)/2 with k = 340), and so does B + 16 x A x k before the block's reduction.
constexpr std::size_t kChunksPerBlock = 340;

}  // namespace

std::uint32_t Adler32::Update(std::uint32_t sum, std::span<const std::uint8_t> bytes) noexcept {
  std::uint32_t a = sum & 0xFFFF;
  std::uint32_t b = sum >> 16;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left >= kLanes) {
    const std::size_t chunks = std::min(left / kLanes, kChunksPerBlock);
    // Lane i sums byte i of every chunk (sums) and, after each chunk, those sums again (sumsOfSums):
    // byte i of chunk c adds (chunks - c) x 16 - i to B, beside the chunks x 16 x A of the block.
    std::array<std::uint32_t, kLanes> sums{};
    std::array<std::uint32_t, kLanes> sumsOfSums{};
    for (std::size_t c = 0; c < chunks; ++c, at += kLanes) {
      // Kept a loop so that it becomes vector adds; unrolled into sixteen scalar adds it does not.
#pragma GCC unroll 1
      for (std::size_t i = 0; i < kLanes; ++i) {
        sums[i] += at[i];
        sumsOfSums[i] += sums[i];
      }
    }
    std::uint32_t blockSum = 0;
    std::uint32_t blockB = 0;
    for (std::size_t i = 0; i < kLanes; ++i) {
      blockSum += sums[i];
      blockB += static_cast<std::uint32_t>(kLanes) * sumsOfSums[i] - static_cast<std::uint32_t>(i) * sums[i];
    }
    // blockB and blockSum each stay below 2^32 within a block; reduce before adding A's share.
    b = (b + static_cast<std::uint32_t>((static_cast<std::uint64_t>(a) * (chunks * kLanes)) % kModulus) +
         blockB % kModulus) %
        kModulus;
    a = (a + blockSum % kModulus) % kModulus;
    left -= chunks * kLanes;
  }
  for (; left > 0; --left, ++at) {
    a += *at;
    b += a;
  }
  return ((b % kModulus) << 16) | (a % kModulus);
}

}  // namespace Corvane

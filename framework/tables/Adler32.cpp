#include "framework/tables/Adler32.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace Corvane {
namespace {

constexpr std::uint32_t kModulus = 65521;
constexpr std::size_t kChunk = 16;
// Chunks per block: a lane's running sum of sums stays below 2^32 for 255-valued bytes
// (255 x k(k+1)/2 with k = 340), and so does the block's share of B (16 lanes of 16 x that).
constexpr std::size_t kChunksPerBlock = 340;

// Four 32-bit lanes: gcc and clang both turn their adds, shifts and masks into vector instructions.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

}  // namespace

std::uint32_t Adler32::Update(std::uint32_t sum, std::span<const std::uint8_t> bytes) noexcept {
  static_assert(std::endian::native == std::endian::little, "byte k of a lane is byte k of the word in memory");
  std::uint32_t a = sum & 0xFFFF;
  std::uint32_t b = sum >> 16;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left >= kChunk) {
    const std::size_t chunks = std::min(left / kChunk, kChunksPerBlock);
    // Byte 4j + k of each chunk is summed in lane j of sums[k], and after each chunk those sums are
    // summed again in sumsOfSums[k]: byte i of chunk c adds (chunks - c) x 16 - i to B, beside the
    // chunks x 16 x A of the block.
    Lanes sums[4] = {};
    Lanes sumsOfSums[4] = {};
    for (std::size_t c = 0; c < chunks; ++c, at += kChunk) {
      Lanes words;
      std::memcpy(&words, at, sizeof words);
      sums[0] += words & 0xFF;
      sums[1] += (words >> 8) & 0xFF;
      sums[2] += (words >> 16) & 0xFF;
      sums[3] += words >> 24;
      for (int k = 0; k < 4; ++k) sumsOfSums[k] += sums[k];
    }
    std::uint32_t blockSum = 0;
    std::uint32_t blockB = 0;
    for (std::uint32_t k = 0; k < 4; ++k) {
      for (std::uint32_t j = 0; j < 4; ++j) {
        blockSum += sums[k][j];
        blockB += static_cast<std::uint32_t>(kChunk) * sumsOfSums[k][j] - (4 * j + k) * sums[k][j];
      }
    }
    b = (b + static_cast<std::uint32_t>((static_cast<std::uint64_t>(a) * (chunks * kChunk)) % kModulus) +
         blockB % kModulus) %
        kModulus;
    a = (a + blockSum % kModulus) % kModulus;
    left -= chunks * kChunk;
  }
  for (; left > 0; --left, ++at) {
    a += *at;
    b += a;
  }
  return ((b % kModulus) << 16) | (a % kModulus);
}

}  // namespace Corvane

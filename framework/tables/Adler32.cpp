#include "framework/tables/Adler32.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace Corvane {
namespace {

constexpr std::uint32_t kModulus = 65521;
constexpr std::size_t kChunk = 16;
// Chunks per block: a lane's running sum of sums stays below 2^16 for 255-valued bytes
// (255 x k(k+1)/2 with k = 22), so that the lanes can be 16 bits wide, eight to a vector.
constexpr std::size_t kChunksPerBlock = 22;

// Eight 16-bit lanes, and the same bytes as four 32-bit ones: gcc and clang both turn their adds,
// shifts and masks into vector instructions.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));

// Lane 2k (EvenLanes) or lane 2k + 1 (OddLanes) of `lanes` as lane k of a 32-bit vector.
Words EvenLanes(Lanes lanes) noexcept {
  Words words;
  std::memcpy(&words, &lanes, sizeof words);
  return words & 0xFFFF;
}
Words OddLanes(Lanes lanes) noexcept {
  Words words;
  std::memcpy(&words, &lanes, sizeof words);
  return words >> 16;
}

}  // namespace

std::uint32_t Adler32::Update(std::uint32_t sum, std::span<const std::uint8_t> bytes) noexcept {
  static_assert(std::endian::native == std::endian::little, "byte 2j of a chunk is the low byte of its lane j");
  std::uint32_t a = sum & 0xFFFF;
  std::uint32_t b = sum >> 16;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left >= kChunk) {
    const std::size_t chunks = std::min(left / kChunk, kChunksPerBlock);
    // Byte 2j of each chunk is summed in lane j of evens, byte 2j + 1 in lane j of odds, and after
    // each chunk those sums are summed again: byte i of chunk c adds (chunks - c) x 16 - i to B,
    // beside the chunks x 16 x A of the block.
    Lanes evens = {};
    Lanes odds = {};
    Lanes evenSums = {};
    Lanes oddSums = {};
    for (std::size_t c = 0; c < chunks; ++c, at += kChunk) {
      Lanes pairs;
      std::memcpy(&pairs, at, sizeof pairs);
      evens += pairs & 0xFF;
      odds += pairs >> 8;
      evenSums += evens;
      oddSums += odds;
    }
    // Lane k of these holds bytes 4k to 4k + 3, byte 4k + r adding r to the block's offsets.
    const Words byte0 = EvenLanes(evens);
    const Words byte1 = EvenLanes(odds);
    const Words byte2 = OddLanes(evens);
    const Words byte3 = OddLanes(odds);
    const Words sums = byte0 + byte1 + byte2 + byte3;
    const Words sumsOfSums = EvenLanes(evenSums) + EvenLanes(oddSums) + OddLanes(evenSums) + OddLanes(oddSums);
    const Words laneB = sumsOfSums * static_cast<std::uint32_t>(kChunk) - (byte1 + byte2 * 2 + byte3 * 3);
    const std::uint32_t blockSum = sums[0] + sums[1] + sums[2] + sums[3];
    const std::uint32_t blockB = laneB[0] + laneB[1] + laneB[2] + laneB[3] - 4 * (sums[1] + 2 * sums[2] + 3 * sums[3]);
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

#pragma once
// A 64-bit hash of bytes that is the same on every compiler and build (words read little endian,
// integer arithmetic only). Used for frame checksums; not for security.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace simfw {

inline constexpr std::uint64_t kStableHashSeed = 0x6A09E667F3BCC909ULL;

[[nodiscard]] inline std::uint64_t StableHash(std::uint64_t h, const void* data, std::size_t size) noexcept {
  constexpr std::uint64_t kMul1 = 0x9E3779B185EBCA87ULL;
  constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4FULL;
  const auto* bytes = static_cast<const unsigned char*>(data);
  auto mix = [&](std::uint64_t word) {
    h ^= word * kMul2;
    h = (h << 31) | (h >> 33);
    h *= kMul1;
  };
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  if (i < size) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    mix(word ^ (std::uint64_t{size - i} << 56));
  }
  h ^= size;
  h ^= h >> 29;
  h *= kMul2;
  h ^= h >> 32;
  return h;
}

}  // namespace simfw

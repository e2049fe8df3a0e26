#pragma once
// Internal: whether two values hold the same bytes, compared in line (a library call costs more
// than comparing a shape's or a step's inputs).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace simfw::physics {

// Values that mostly differ are told apart sooner by `kStopEarly`: it leaves at the first 32 bytes
// that differ, where the plain form saves the branches on values that mostly agree.
template <bool kStopEarly = false, class T>
[[nodiscard]] bool SameBytes(const T& a, const T& b) noexcept {
  static_assert(std::has_unique_object_representations_v<T> && sizeof(T) % sizeof(std::uint64_t) == 0);
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  const auto* x = reinterpret_cast<const std::byte*>(&a);
  const auto* y = reinterpret_cast<const std::byte*>(&b);
  const auto differ = [&](std::size_t at) {
    Pair p;
    Pair q;
    std::memcpy(&p, x + at, sizeof p);
    std::memcpy(&q, y + at, sizeof q);
    return p ^ q;
  };
  std::size_t at = 0;
  Pair all{};
  for (; at + sizeof(Pair) <= sizeof(T); at += sizeof(Pair)) {
    all |= differ(at);
    if constexpr (kStopEarly) {
      if (at % (2 * sizeof(Pair)) != 0 && (all[0] | all[1]) != 0) {
        return false;
      }
    }
  }
  std::uint64_t rest = all[0] | all[1];
  if constexpr (sizeof(T) % sizeof(Pair) != 0) {
    std::uint64_t p = 0;
    std::uint64_t q = 0;
    std::memcpy(&p, x + at, sizeof p);
    std::memcpy(&q, y + at, sizeof q);
    rest |= p ^ q;
  }
  return rest == 0;
}

}  // namespace simfw::physics

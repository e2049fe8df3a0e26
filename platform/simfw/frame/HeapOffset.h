#pragma once
// Reference to a block of a frame's heap: the byte offset of its payload from the heap's start.
// 0 means unallocated. Offsets, not pointers, so they stay valid in every copy of the frame.
#include <cstdint>

namespace simfw {

struct HeapOffset {
  std::uint32_t value = 0;

  [[nodiscard]] constexpr bool IsAllocated() const noexcept { return value != 0; }
  friend constexpr bool operator==(HeapOffset, HeapOffset) noexcept = default;
};

}  // namespace simfw

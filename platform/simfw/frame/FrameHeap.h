#pragma once
// The heap inside a frame's arena: power-of-two size classes (16 bytes up) with a free list per class
// and a bump pointer, all bookkeeping stored in the region itself, so copying the arena copies the
// heap exactly. Blocks come back zeroed. Payloads are 8-byte aligned.
//
// A FrameHeap is a view over one frame's region; it is cheap to make and must not outlive the frame.
#include <cstddef>
#include <cstdint>

#include "platform/simfw/frame/HeapOffset.h"

namespace simfw {

class FrameHeap {
 public:
  static constexpr int kSizeClasses = 24;  // 16 B .. 128 MiB blocks
  static constexpr std::uint32_t kBlockHeader = 8;

  FrameHeap(std::byte* region, std::uint32_t size) noexcept : region_(region), size_(size) {}

  // Prepares an empty heap in the region (done once when a frame is built).
  void Reset() noexcept;

  // A zeroed block of at least `bytes`; unallocated (0) when the heap is full (logged).
  [[nodiscard]] HeapOffset Allocate(std::uint32_t bytes) noexcept;
  // Returns the block to its class. Freeing 0 does nothing; freeing a block twice is a programmer error.
  void Free(HeapOffset block) noexcept;

  [[nodiscard]] std::byte* Resolve(HeapOffset block) const noexcept { return region_ + block.value; }
  [[nodiscard]] std::uint32_t PayloadCapacity(HeapOffset block) const noexcept;

  // Bytes from the region start up to the highest block ever handed out: the part worth hashing.
  [[nodiscard]] std::uint32_t UsedExtent() const noexcept;
  // Bytes in blocks currently allocated (block headers included).
  [[nodiscard]] std::uint32_t BytesInUse() const noexcept;

 private:
  struct Header;
  [[nodiscard]] Header& Head() const noexcept;

  std::byte* region_;
  std::uint32_t size_;
};

}  // namespace simfw

/*
 * Hands out blocks by offset inside one memory region. Allocate picks the smallest class that fits
 * and takes the head of its free list, moving the bump pointer only when that list is empty; Free
 * pushes the block back. Blocks are neither split nor merged, so the top doesn't drop until Reset,
 * which must run before the first allocation. Equal call sequences give equal offsets.
 */
#include "platform/simfw/frame/FrameHeap.h"

#include <cassert>
#include <cstring>

#include <spdlog/spdlog.h>

namespace simfw {

struct FrameHeap::Header {
  std::uint32_t top;
  std::uint32_t inUse;
  // Offsets of block starts, not of payloads; 0 ends a list, since this header occupies offset 0.
  std::uint32_t freeHeads[kSizeClasses];
};

namespace {

constexpr std::uint32_t kInUseMark = 0x55534544U;  // marks a live block, catches double frees

struct BlockHeader {
  std::uint32_t sizeClass;
  std::uint32_t mark;
};
static_assert(sizeof(BlockHeader) == FrameHeap::kBlockHeader);

constexpr std::uint32_t ClassBytes(std::uint32_t sizeClass) noexcept { return 16U << sizeClass; }

constexpr std::uint32_t AlignUp(std::uint32_t value, std::uint32_t align) noexcept {
  return (value + align - 1) & ~(align - 1);
}

}  // namespace

FrameHeap::Header& FrameHeap::Head() const noexcept { return *reinterpret_cast<Header*>(region_); }

void FrameHeap::Reset() noexcept {
  assert(size_ >= sizeof(Header));
  std::memset(region_, 0, sizeof(Header));
  // The header takes 104 bytes, so the first block starts at 112 and its payload at 120.
  Head().top = AlignUp(sizeof(Header), 16);
}

HeapOffset FrameHeap::Allocate(std::uint32_t bytes) noexcept {
  Header& head = Head();
  // Summed in 64 bits so that a request near 4 GiB can't wrap. 20 bytes need 28 with the header,
  // which gives class 1: a 32-byte block with 24 usable bytes.
  const std::uint64_t need = std::uint64_t{bytes} + kBlockHeader;
  std::uint32_t sizeClass = 0;
  while (sizeClass < kSizeClasses && ClassBytes(sizeClass) < need) ++sizeClass;
  if (sizeClass == kSizeClasses) {
    spdlog::error("frame heap: a block of {} bytes is larger than any size class", bytes);
    return {};
  }
  std::uint32_t block = head.freeHeads[sizeClass];
  if (block != 0) {
    // A free block keeps the next offset of its list in its first four payload bytes.
    std::memcpy(&head.freeHeads[sizeClass], region_ + block + kBlockHeader, sizeof(std::uint32_t));
  } else {
    if (std::uint64_t{head.top} + ClassBytes(sizeClass) > size_) {
      spdlog::error("frame heap: out of memory ({} bytes asked, {} of {} in use)", bytes, head.inUse, size_);
      return {};
    }
    block = head.top;
    head.top += ClassBytes(sizeClass);
  }
  const BlockHeader header{sizeClass, kInUseMark};
  std::memcpy(region_ + block, &header, sizeof(header));
  // Clears the old link and contents; fresh blocks need it too, because Reset zeroes only the heap
  // header.
  std::memset(region_ + block + kBlockHeader, 0, ClassBytes(sizeClass) - kBlockHeader);
  head.inUse += ClassBytes(sizeClass);
  return HeapOffset{block + kBlockHeader};
}

void FrameHeap::Free(HeapOffset payload) noexcept {
  if (!payload.IsAllocated()) return;
  const std::uint32_t block = payload.value - kBlockHeader;
  BlockHeader header;
  std::memcpy(&header, region_ + block, sizeof(header));
  assert(header.mark == kInUseMark && "frame heap block freed twice or never allocated");
  Header& head = Head();
  header.mark = 0;
  std::memcpy(region_ + block, &header, sizeof(header));
  std::memcpy(region_ + payload.value, &head.freeHeads[header.sizeClass], sizeof(std::uint32_t));
  head.freeHeads[header.sizeClass] = block;
  head.inUse -= ClassBytes(header.sizeClass);
}

std::uint32_t FrameHeap::PayloadCapacity(HeapOffset payload) const noexcept {
  BlockHeader header;
  std::memcpy(&header, region_ + payload.value - kBlockHeader, sizeof(header));
  return ClassBytes(header.sizeClass) - kBlockHeader;
}

std::uint32_t FrameHeap::UsedExtent() const noexcept { return Head().top; }

std::uint32_t FrameHeap::BytesInUse() const noexcept { return Head().inUse; }

}  // namespace simfw

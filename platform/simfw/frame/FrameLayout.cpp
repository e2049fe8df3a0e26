/*
 * Gives each region of an arena its byte offset by moving one cursor forward: globals, inputs,
 * system bits, join data, entity slots, one pool per component type, then the heap. The order of
 * the Take calls is the arena format, and frame comparison and snapshots depend on it.
 */
#include "platform/simfw/frame/FrameLayout.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "platform/simfw/frame/FrameGlobals.h"

namespace simfw {
namespace {

class Cursor {
 public:
  // Rounds up to the alignment, returns that start and advances past the bytes: from offset 100,
  // 64 bytes aligned to 64 start at 128 and leave the cursor at 192.
  std::uint32_t Take(std::uint64_t bytes, std::uint32_t align) {
    offset_ = (offset_ + align - 1) / align * align;
    const auto at = static_cast<std::uint32_t>(offset_);
    offset_ += bytes;
    assert(offset_ < (std::uint64_t{1} << 32) && "frame arena larger than 4 GiB");
    return at;
  }
  [[nodiscard]] std::uint32_t Offset() const { return static_cast<std::uint32_t>((offset_ + 63) / 64 * 64); }

 private:
  std::uint64_t offset_ = 0;
};

}  // namespace

FrameLayout::FrameLayout(const ComponentRegistry& registry, const FrameConfig& config) : config_(config) {
  assert(config.maxEntities > 0);
  Cursor cursor;
  cursor.Take(sizeof(FrameGlobals), 64);
  inputTable_ = cursor.Take(std::uint64_t{config.inputRecordBytes} * kMaxPlayers, 16);
  systemBits_ = cursor.Take(sizeof(FrameSystemBits), 16);
  playerDataTable_ = cursor.Take(std::uint64_t{config.playerDataRecordBytes} * kMaxPlayers, 16);
  entities_ = cursor.Take(std::uint64_t{sizeof(EntitySlot)} * config.maxEntities, 64);
  pools_.reserve(static_cast<std::size_t>(registry.Count()));
  for (int type = 0; type < registry.Count(); ++type) {
    const ComponentInfo& info = registry.Info(type);
    ComponentPoolLayout pool;
    // Capacity 0 means room for every entity; larger values are cut to maxEntities, since the
    // sparse table has one entry per entity.
    pool.capacity = info.capacity == 0 ? config.maxEntities : std::min(info.capacity, config.maxEntities);
    const std::uint32_t align = std::max<std::uint32_t>(info.align, 8);
    // Keeps each element aligned: size 12 with alignment 8 gives a stride of 16.
    pool.stride = (info.size + info.align - 1) / info.align * info.align;
    pool.header = cursor.Take(sizeof(ComponentPoolHeader), 64);
    pool.sparse = cursor.Take(std::uint64_t{4} * config.maxEntities, 4);
    pool.dense = cursor.Take(std::uint64_t{4} * pool.capacity, 4);
    pool.data = cursor.Take(std::uint64_t{pool.stride} * pool.capacity, align);
    pools_.push_back(pool);
  }
  heap_ = cursor.Take(config.heapBytes, 64);
  total_ = cursor.Offset();
}

}  // namespace simfw

#pragma once
// Where everything lives in a frame's arena, computed once per session from the component registry
// and the frame configuration; every frame of a session shares one layout, which is what makes a
// frame copy a plain copy of bytes.
#include <cstdint>
#include <vector>

#include "platform/simfw/frame/BitSet.h"
#include "platform/simfw/frame/ComponentRegistry.h"

namespace simfw {

// Capacities of a frame; defaults suit a small match.
struct FrameConfig {
  std::uint32_t maxEntities = 512;
  std::uint32_t heapBytes = 256 * 1024;
  std::uint32_t inputRecordBytes = 0;       // size of the game's stored per-slot input record
  std::uint32_t playerDataRecordBytes = 0;  // size of the game's stored per-slot join data record
};

struct EntitySlot {
  std::uint32_t version;  // version of the current (or last) occupant; 0 = never used
  std::uint32_t alive;
  std::uint32_t nextFree;  // next free slot + 1, while this slot is free
  std::uint32_t reserved;
  BitSet<kMaxComponentTypes> components;
};

struct ComponentPoolHeader {
  std::uint32_t count;
  std::uint32_t reserved;
};

struct ComponentPoolLayout {
  std::uint32_t header = 0;  // ComponentPoolHeader
  std::uint32_t sparse = 0;  // uint32 per entity slot: dense index + 1, 0 = absent
  std::uint32_t dense = 0;   // uint32 per dense slot: the owning entity slot
  std::uint32_t data = 0;    // components, `stride` apart
  std::uint32_t stride = 0;
  std::uint32_t capacity = 0;
};

class FrameLayout {
 public:
  FrameLayout(const ComponentRegistry& registry, const FrameConfig& config);

  [[nodiscard]] const FrameConfig& Config() const noexcept { return config_; }
  [[nodiscard]] std::uint32_t TotalBytes() const noexcept { return total_; }
  [[nodiscard]] std::uint32_t InputTable() const noexcept { return inputTable_; }
  [[nodiscard]] std::uint32_t SystemBits() const noexcept { return systemBits_; }
  [[nodiscard]] std::uint32_t PlayerDataTable() const noexcept { return playerDataTable_; }
  [[nodiscard]] std::uint32_t GlobalsEnd() const noexcept { return entities_; }
  [[nodiscard]] std::uint32_t Entities() const noexcept { return entities_; }
  [[nodiscard]] std::uint32_t Heap() const noexcept { return heap_; }
  [[nodiscard]] const ComponentPoolLayout& Pool(int type) const noexcept {
    return pools_[static_cast<std::size_t>(type)];
  }
  [[nodiscard]] int ComponentCount() const noexcept { return static_cast<int>(pools_.size()); }

 private:
  FrameConfig config_;
  std::uint32_t inputTable_ = 0;
  std::uint32_t systemBits_ = 0;
  std::uint32_t playerDataTable_ = 0;
  std::uint32_t entities_ = 0;
  std::vector<ComponentPoolLayout> pools_;
  std::uint32_t heap_ = 0;
  std::uint32_t total_ = 0;
};

}  // namespace simfw

/*
 * Compares the arenas of two frames byte for byte and stops at the first mismatch. Offsets come
 * from the first frame's layout and are applied to both arenas, so the frames must share one
 * layout. The pools go first because they can name an entity. The globals open the arena but are
 * compared last, so a differing RNG state is reported only when the pools, entity table and heap
 * match.
 */
#include "platform/simfw/frame/FrameDiff.h"

#include <algorithm>
#include <cstring>

namespace simfw {
namespace {

bool Differ(const std::byte* a, const std::byte* b, std::size_t bytes) { return std::memcmp(a, b, bytes) != 0; }

}  // namespace

std::optional<FrameDifference> FindFirstDifference(const Frame& a, const Frame& b) {
  const FrameLayout& layout = a.Layout();
  const std::byte* arenaA = a.ArenaBytes();
  const std::byte* arenaB = b.ArenaBytes();
  const std::uint32_t highWater = std::max(a.EntityHighWater(), b.EntityHighWater());
  for (int type = 0; type < layout.ComponentCount(); ++type) {
    const ComponentPoolLayout& pool = layout.Pool(type);
    const auto* sparseA = reinterpret_cast<const std::uint32_t*>(arenaA + pool.sparse);
    const auto* sparseB = reinterpret_cast<const std::uint32_t*>(arenaB + pool.sparse);
    for (std::uint32_t entity = 0; entity < highWater; ++entity) {
      const bool inA = a.HasComponentRaw(entity, type);
      const bool inB = b.HasComponentRaw(entity, type);
      // Data is read only when both frames have the component, because sparse entries are dense
      // index + 1 and 0 has no data. The two dense positions may differ.
      if (inA != inB ||
          (inA && Differ(arenaA + pool.data + std::size_t{sparseA[entity] - 1} * pool.stride,
                         arenaB + pool.data + std::size_t{sparseB[entity] - 1} * pool.stride, pool.stride))) {
        return FrameDifference{a.Registry().Info(type).name, entity};
      }
    }
    // Same values per entity but a different pool order still changes what later ticks compute.
    const std::size_t poolBytes = pool.data - pool.header + std::size_t{pool.stride} * pool.capacity;
    // Covers header, sparse, dense and data as one run, which relies on the layout placing them in
    // that order.
    if (Differ(arenaA + pool.header, arenaB + pool.header, poolBytes)) return FrameDifference{a.Registry().Info(type).name};
  }
  if (Differ(arenaA + layout.Entities(), arenaB + layout.Entities(), std::size_t{highWater} * sizeof(EntitySlot))) {
    return FrameDifference{"entities"};
  }
  const std::uint32_t heapBytes = std::max(a.Heap().UsedExtent(), b.Heap().UsedExtent());
  if (Differ(arenaA + layout.Heap(), arenaB + layout.Heap(), heapBytes)) return FrameDifference{"heap"};
  if (Differ(arenaA, arenaB, layout.GlobalsEnd())) return FrameDifference{"globals"};
  return std::nullopt;
}

}  // namespace simfw

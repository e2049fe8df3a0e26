/*
 * Keeps a simulation's state in one zero-filled, 64-byte aligned arena, with sections found by
 * offsets from the FrameLayout: globals, entity slots, a pool per component type and a heap. A
 * slot's component bits say which pools hold something for it; a pool's sparse array maps the slot
 * to its dense index + 1, and the dense array maps back. This lets a frame be copied and hashed as
 * raw bytes. Creating or destroying entities and adding or removing components gives the frame a
 * new structure version; setting player data or system switches does not.
 */
#include "platform/simfw/frame/Frame.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <new>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/StableHash.h"

namespace simfw {
namespace {

constexpr std::align_val_t kArenaAlign{64};

// Copies ascending byte ranges of one arena into another, joining ranges at most a few cache lines
// apart into one memcpy: the bytes between two used ranges are zero in both frames, so copying them
// too changes nothing and saves calls.
class ArenaRangeCopy {
 public:
  ArenaRangeCopy(std::byte* to, const std::byte* from) noexcept : to_(to), from_(from) {}

  // With 0..100 open, a range starting at 300 joins it (gap 200), while one starting at 400 (gap
  // 300) first flushes 0..100 and opens a new range.
  void Add(std::size_t offset, std::size_t bytes) noexcept {
    if (bytes == 0) return;
    assert(offset >= end_);
    if (offset - end_ > kJoinGap) {
      Flush();
      begin_ = offset;
    }
    end_ = offset + bytes;
  }
  // Copies the range still open; call once after the last Add.
  void Flush() noexcept {
    if (end_ > begin_) std::memcpy(to_ + begin_, from_ + begin_, end_ - begin_);
    begin_ = end_;
  }

 private:
  static constexpr std::size_t kJoinGap = 256;
  std::byte* to_;
  const std::byte* from_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

void Frame::ArenaDeleter::operator()(std::byte* p) const noexcept { ::operator delete[](p, kArenaAlign); }

std::uint64_t Frame::NewStructureVersion() noexcept {
  // Process-wide, so that no two frames (nor one frame at two times) share a value; 0 means "never".
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The frame keeps pointers to the layout and the registry, so both must outlive it.
Frame::Frame(const FrameLayout& layout, const ComponentRegistry& registry)
    : layout_(&layout),
      pools_(layout.ComponentCount() == 0 ? nullptr : &layout.Pool(0)),
      registry_(&registry),
      arena_(static_cast<std::byte*>(::operator new[](layout.TotalBytes(), kArenaAlign))),
      slots_(reinterpret_cast<EntitySlot*>(arena_.get() + layout.Entities())) {
  assert(layout.ComponentCount() == registry.Count() && "layout built from another registry");
  for (int type = 0; type < registry.Count(); ++type) {
    const std::uint32_t number = registry.Info(type).number;
    // Component numbers are process-wide, so entries for types this registry lacks stay nullptr.
    if (number >= poolByNumber_.size()) poolByNumber_.resize(number + 1, nullptr);
    poolByNumber_[number] = &layout.Pool(type);
  }
  // Must come before the heap reset and the system bits, which it would wipe. Zero is also the
  // empty state of the tables: no free slot, empty pools, and sparse entry 0 for an absent
  // component.
  std::memset(arena_.get(), 0, layout.TotalBytes());
  Heap().Reset();
  for (int system = 0; system < kMaxSystems; ++system) SystemBits().enabled.Set(static_cast<std::size_t>(system));
}

// Visits ranges in ascending arena order, which ArenaRangeCopy::Add asserts, so a new section has
// to be visited at its place in the layout.
template <class Visit>
void Frame::ForEachUsedRange(const Frame& other, Visit&& visit) const noexcept {
  // Read before the first visit, because a copying visitor may overwrite the globals that hold
  // this mark. If this frame reached 10 slots and the other 6, all 10 are visited and the copy
  // zeroes the extra four.
  const std::size_t highWater = std::max(EntityHighWater(), other.EntityHighWater());
  visit(0, layout_->GlobalsEnd());
  visit(layout_->Entities(), highWater * sizeof(EntitySlot));
  for (int type = 0; type < layout_->ComponentCount(); ++type) {
    const ComponentPoolLayout& pool = pools_[type];
    // Taken before the header is visited for the same reason: once the header is copied, this
    // frame's larger count would be lost.
    const std::size_t count = std::max(PoolHead(type).count, other.PoolHead(type).count);
    visit(pool.header, sizeof(ComponentPoolHeader));
    visit(pool.sparse, highWater * 4);
    visit(pool.dense, count * 4);
    visit(pool.data, count * pool.stride);
  }
  visit(layout_->Heap(), std::max(Heap().UsedExtent(), other.Heap().UsedExtent()));
}

// Every byte past a frame's used extent is zero: entity slots past the high-water mark are never
// written, a removed component's room and dense entry are cleared, heap blocks above the top were
// never handed out. So copying, range by range, the larger extent of the two frames makes this frame
// the other byte for byte while touching only what the match uses, not the whole arena.
void Frame::CopyFrom(const Frame& other) noexcept {
  assert(other.layout_ == layout_);
  if (&other == this) return;
  ArenaRangeCopy copy(arena_.get(), other.arena_.get());
  ForEachUsedRange(other, [&copy](std::size_t offset, std::size_t bytes) { copy.Add(offset, bytes); });
  copy.Flush();
  // A fresh value, not the other frame's, since a version belongs to one frame at one time.
  structureVersion_ = NewStructureVersion();
  assert(std::memcmp(arena_.get(), other.arena_.get(), layout_->TotalBytes()) == 0 &&
         "a frame wrote past its used extent");
  verified_ = other.verified_;
}

std::size_t Frame::UsedBytes() const noexcept {
  std::size_t bytes = 0;
  // With the frame as its own counterpart, each maximum is simply its own extent.
  ForEachUsedRange(*this, [&bytes](std::size_t, std::size_t size) { bytes += size; });
  return bytes;
}

void Frame::AssignArena(const std::byte* bytes, bool verified) noexcept {
  // Copies the full arena, so `bytes` must be an image of TotalBytes() bytes made with the same
  // layout.
  std::memcpy(arena_.get(), bytes, layout_->TotalBytes());
  structureVersion_ = NewStructureVersion();
  verified_ = verified;
}

EntityHandle Frame::CreateEntity() noexcept {
  FrameGlobals& globals = Globals();
  EntitySlot* slots = Slots();
  std::uint32_t index;
  // The most recently freed slot is reused first, and only an empty list extends the high-water
  // mark. The choice rests on arena data alone, so frames with equal bytes hand out equal handles.
  // freeHead holds index + 1, with 0 for an empty list.
  if (globals.freeHead != 0) {
    index = globals.freeHead - 1;
    globals.freeHead = slots[index].nextFree;
  } else if (globals.entityHighWater < layout_->Config().maxEntities) {
    index = globals.entityHighWater++;
  } else {
    spdlog::error("frame: entity table full ({} entities)", layout_->Config().maxEntities);
    return EntityHandle::None();
  }
  EntitySlot& slot = slots[index];
  slot.version = slot.version == 0xFFFFFFFFU ? 1U : slot.version + 1;  // 0 stays reserved for none
  slot.alive = 1;
  slot.nextFree = 0;
  slot.components = {};
  ++globals.entityCount;
  structureVersion_ = NewStructureVersion();
  return EntityHandle{index, slot.version};
}

EntityHandle Frame::CreateEntity(const EntityTemplate& entityTemplate) noexcept {
  const EntityHandle entity = CreateEntity();
  if (entity.IsNone()) return entity;
  const HeapList<EntityHandle> mapEntities = Globals().mapEntities;
  if (mapEntities.IsAllocated()) {
    const auto list = ResolveList(mapEntities);
    entityTemplate.components.Materialize(*this, entity, MaterializeContext({list.begin(), list.end()}));
  } else {
    // Without a map entity list, each map reference in the template resolves to none.
    entityTemplate.components.Materialize(*this, entity, MaterializeContext({}));
  }
  return entity;
}

EntityHandle Frame::CreateEntity(std::string_view templatePath) noexcept {
  const EntityTemplate* entityTemplate = FindAsset<EntityTemplate>(templatePath);
  if (entityTemplate == nullptr) {
    spdlog::error("frame: no entity template \"{}\"", templatePath);
    return EntityHandle::None();
  }
  return CreateEntity(*entityTemplate);
}

bool Frame::DestroyEntity(EntityHandle entity) noexcept {
  if (!Exists(entity)) return false;
  for (int type = 0; type < layout_->ComponentCount(); ++type) {
    // Removal happens while the slot is still alive, so a ClearPointers hook runs before the
    // entity is gone.
    if (Slots()[entity.index].components.Test(static_cast<std::size_t>(type))) RemoveAt(entity.index, type);
  }
  FrameGlobals& globals = Globals();
  EntitySlot& slot = Slots()[entity.index];
  slot.alive = 0;
  // Destroying slot 4 sets freeHead to 5. The version is left alone here and raised on reuse, so
  // after handle 4:1 the next occupant is 4:2.
  slot.nextFree = globals.freeHead;
  globals.freeHead = entity.index + 1;
  --globals.entityCount;
  structureVersion_ = NewStructureVersion();
  return true;
}

// On a missing entity, a type it already has or a full pool, returns nullptr with the frame
// unchanged. The returned pointer holds only until a removal from the same pool, which may move
// this component.
void* Frame::AddComponentRaw(EntityHandle entity, int type, const void* value) noexcept {
  if (!Exists(entity)) return nullptr;
  EntitySlot& slot = Slots()[entity.index];
  const ComponentInfo& info = registry_->Info(type);
  if (slot.components.Test(static_cast<std::size_t>(type))) {
    spdlog::error("frame: entity {}:{} already has a {}", entity.index, entity.version, info.name);
    return nullptr;
  }
  ComponentPoolHeader& head = PoolHead(type);
  if (head.count >= pools_[type].capacity) {
    spdlog::error("frame: no room for another {} ({} in use){}", info.name, head.count,
                  info.singleton ? ", it is a singleton" : "");
    return nullptr;
  }
  const std::uint32_t dense = head.count++;
  // The third component of a pool, given to slot 7, makes sparse[7] = 3 and dense[2] = 7.
  Sparse(type)[entity.index] = dense + 1;
  Dense(type)[dense] = entity.index;
  std::byte* data = PoolData(type, dense);
  // Counts on the room being zero already: an empty marker copies nothing, and stride bytes past
  // the component's size are not written.
  std::memcpy(data, value, info.copyBytes);
  slot.components.Set(static_cast<std::size_t>(type));
  structureVersion_ = NewStructureVersion();
  return data;
}

// Takes a bare slot index, so no version is compared: the answer is about whichever entity lives
// there now.
bool Frame::HasComponentRaw(std::uint32_t entitySlot, int type) const noexcept {
  return entitySlot < Globals().entityHighWater && Slots()[entitySlot].alive != 0 &&
         Slots()[entitySlot].components.Test(static_cast<std::size_t>(type));
}

bool Frame::RemoveComponentRaw(EntityHandle entity, int type) noexcept {
  if (!Exists(entity) || !Slots()[entity.index].components.Test(static_cast<std::size_t>(type))) return false;
  RemoveAt(entity.index, type);
  return true;
}

// The component bit must have been tested first: an absent component has sparse entry 0, and 0 - 1
// wraps to a huge index.
void Frame::RemoveAt(std::uint32_t entitySlot, int type) noexcept {
  const ComponentInfo& info = registry_->Info(type);
  std::uint32_t* sparse = Sparse(type);
  // Runs while the component is still in place, because the move or the memset below destroys the
  // heap offsets it needs.
  if (info.clearPointers != nullptr) info.clearPointers(*this, PoolData(type, sparse[entitySlot] - 1));
  // Swap-remove: the last component moves into the hole, so the pool stays dense.
  ComponentPoolHeader& head = PoolHead(type);
  const std::uint32_t hole = sparse[entitySlot] - 1;
  const std::uint32_t last = --head.count;
  std::uint32_t* dense = Dense(type);
  // With four components and the hole at 1, component 3 moves to 1; if its owner is slot 9,
  // dense[1] becomes 9 and sparse[9] becomes 2.
  if (hole != last) {
    std::memcpy(PoolData(type, hole), PoolData(type, last), info.size);
    dense[hole] = dense[last];
    sparse[dense[hole]] = hole + 1;
  }
  // Clears the whole stride, not just the size, since CopyFrom relies on zeros past the count.
  std::memset(PoolData(type, last), 0, pools_[type].stride);
  dense[last] = 0;
  sparse[entitySlot] = 0;
  Slots()[entitySlot].components.Clear(static_cast<std::size_t>(type));
  structureVersion_ = NewStructureVersion();
}

EntityHandle Frame::SingletonEntity(int type) const noexcept {
  if (PoolHead(type).count == 0) return EntityHandle::None();
  // A singleton's pool holds at most one component, so dense entry 0 is its owner.
  return EntityAt(Dense(type)[0]);
}

std::byte* Frame::PlayerSlotOutOfRange(int slot) noexcept {
  spdlog::error("frame: player slot {} out of range (player)", slot);
  return nullptr;
}

std::byte* Frame::PlayerDataRecord(int slot) noexcept {
  if (slot < 0 || slot >= kMaxPlayers) return PlayerSlotOutOfRange(slot);
  if (!Globals().playerDataPresent.Test(static_cast<std::size_t>(slot))) return nullptr;
  return arena_.get() + layout_->PlayerDataTable() + std::size_t{layout_->Config().playerDataRecordBytes} * slot;
}

void Frame::SetPlayerData(int slot, const std::byte* record) noexcept {
  assert(slot >= 0 && slot < kMaxPlayers);
  // The bit must be set before the copy: PlayerDataRecord returns nullptr for a slot without it.
  Globals().playerDataPresent.Set(static_cast<std::size_t>(slot));
  std::memcpy(PlayerDataRecord(slot), record, layout_->Config().playerDataRecordBytes);
}

bool Frame::IsPlayerConnected(int slot) const noexcept {
  return slot >= 0 && slot < kMaxPlayers && Globals().connected.Test(static_cast<std::size_t>(slot));
}

void Frame::SetSystemEnabled(int system, bool enabled) noexcept {
  assert(system >= 0 && system < kMaxSystems);
  SystemBits().enabled.Assign(static_cast<std::size_t>(system), enabled);
}

const SimCommand* Frame::GetPlayerCommand(int slot) const noexcept {
  // An invalid slot, absent services and an absent tick all give nullptr without a log.
  if (slot < 0 || slot >= kMaxPlayers || services_ == nullptr || services_->tick == nullptr) return nullptr;
  return services_->tick->commands[slot];
}

// Each section's hash seeds the next, so order matters. Dead slots below the high-water mark count
// too, with their versions and free links, so frames that would hand out different handles next
// also differ in what is hashed. The verified flag and structure version lie outside the arena and
// stay out.
std::uint64_t Frame::Checksum() const noexcept {
  const std::byte* arena = arena_.get();
  const std::uint32_t highWater = Globals().entityHighWater;
  std::uint64_t h = StableHash(kStableHashSeed, arena, layout_->GlobalsEnd());
  h = StableHash(h, Slots(), std::size_t{highWater} * sizeof(EntitySlot));
  for (int type = 0; type < layout_->ComponentCount(); ++type) {
    const std::uint32_t count = PoolHead(type).count;
    h = StableHash(h, &count, sizeof(count));
    h = StableHash(h, Sparse(type), std::size_t{highWater} * 4);
    h = StableHash(h, Dense(type), std::size_t{count} * 4);
    h = StableHash(h, PoolData(type, 0), std::size_t{count} * pools_[type].stride);
  }
  return StableHash(h, arena + layout_->Heap(), Heap().UsedExtent());
}

}  // namespace simfw

#pragma once
// One tick's whole simulation state in one contiguous arena: globals, the game's per-slot input and
// join-data tables, the entity table, one pool per component type and the frame heap. The arena holds
// no pointers (only offsets and handles), so copying a frame is a copy of its bytes and every copy is
// as good as the original. All frames of a session share one FrameLayout.
//
// Component and heap references returned by a frame point into its arena: they are valid until the
// next structural change of the same pool or collection (add/remove) and never across a copy.
// A frame is used by one thread at a time.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/fixed/SimFixed.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/BitSet.h"
#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/EventCollector.h"
#include "platform/simfw/frame/FrameGlobals.h"
#include "platform/simfw/frame/FrameHeap.h"
#include "platform/simfw/frame/FrameLayout.h"
#include "platform/simfw/frame/FrameServices.h"
#include "platform/simfw/frame/HeapDictionary.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/systems/SystemList.h"

namespace simfw {

class EntityTemplate;
class Frame;

// Slots a filter walk can mark in its bitmap; a longer entity table is walked through the gate alone.
inline constexpr std::uint32_t kFilterMarkedSlots = 1024;

// What a filter walk goes by, made from the frame when the walk begins. Good for any walk of the same
// types over the frame it was made from while that frame's structure version is still `version`
// (no component has come or gone, no entity either), so an owner that walks the same types every tick
// (a filter system) keeps one outside the frame and has it made again only after a change.
struct FilterPlan {
  std::uint64_t version = 0;  // the frame's StructureVersion() when made; 0 = never made
  BitSet<kMaxComponentTypes> mask;  // the types' bits
  std::uint32_t end = 0;  // the entity high-water mark
  bool marked = false;    // `marks` holds the matches (the table is at most kFilterMarkedSlots long)
  // The sparse index of the type's pool that held the fewest components: a slot without an entry
  // there cannot match, and its 4-byte entries are quicker to skip than slots.
  const std::uint32_t* gate = nullptr;
  // The slots that matched, one bit each (the words below `end`): while the structure version holds,
  // exactly these match and the walk jumps from one to the next. After a change it goes on through
  // the gate.
  std::uint64_t marks[kFilterMarkedSlots / 64];
};

// Iteration over the live entities that carry every one of Ts, in ascending entity slot order.
// Entities created during the iteration are not visited; destroying or changing entities is allowed.
template <class... Ts>
class FrameFilter {
 public:
  using Item = std::tuple<EntityHandle, Ts*...>;

  class Iterator {
   public:
    Iterator(const FrameFilter* filter, std::uint32_t index) noexcept : filter_(filter), index_(index) { Settle(); }
    [[nodiscard]] Item operator*() const noexcept;
    Iterator& operator++() noexcept {
      ++index_;
      Settle();
      return *this;
    }
    [[nodiscard]] bool operator!=(const Iterator& other) const noexcept { return index_ != other.index_; }

   private:
    // Moves to the first match at or after index_ (or to the end).
    [[gnu::always_inline]] void Settle() noexcept;
    [[gnu::always_inline]] void NextMarked() noexcept;
    void SettleOnGate() noexcept;
    template <std::size_t... I>
    [[nodiscard]] Item Resolve(EntityHandle entity, std::index_sequence<I...>) const noexcept;
    const FrameFilter* filter_;
    std::uint32_t index_;
  };

  explicit FrameFilter(Frame& frame) noexcept : FrameFilter(frame, own_) {}
  // A walk by `kept` (made again first unless it was made from this frame as it is now), which
  // outlives the filter.
  FrameFilter(Frame& frame, FilterPlan& kept) noexcept;
  // The plan may be the filter's own.
  FrameFilter(const FrameFilter&) = delete;
  FrameFilter& operator=(const FrameFilter&) = delete;

  [[nodiscard]] Iterator begin() const noexcept { return Iterator(this, 0); }
  // The walk from `slot` on, for a walk taken up again after that slot.
  [[nodiscard]] Iterator From(std::uint32_t slot) const noexcept { return Iterator(this, slot); }
  [[nodiscard]] Iterator end() const noexcept { return Iterator(this, plan_->end); }

 private:
  void MakePlan(FilterPlan& plan) const noexcept;

  Frame* frame_;
  const ComponentPoolLayout* pools_[sizeof...(Ts)];  // of Ts, in order
  const FilterPlan* plan_;
  FilterPlan own_;  // the plan of a walk given none
};

class Frame {
 public:
  // A zeroed frame: no entities, empty heap, tick 0. Allocates its arena (the only allocation a
  // frame ever makes).
  Frame(const FrameLayout& layout, const ComponentRegistry& registry);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // Makes this frame an exact copy of `other` (same layout): the arena bytes and the verified flag.
  void CopyFrom(const Frame& other) noexcept;
  // Overwrites the arena with ArenaSize() bytes of another frame of this layout (a snapshot that
  // ReadSnapshot has checked).
  void AssignArena(const std::byte* bytes, bool verified) noexcept;

  // Connects the frame to the session's services (systems, events, assets, tick data).
  void AttachServices(const FrameServices* services) noexcept { services_ = services; }

  // --- entities ---
  // A new entity with no components; none when the entity table is full (logged).
  [[nodiscard]] EntityHandle CreateEntity() noexcept;
  // A new entity with the template's components, entity references resolved against the map's
  // entities; none when the table is full.
  EntityHandle CreateEntity(const EntityTemplate& entityTemplate) noexcept;
  // The same from the template asset at `path`; none (logged) when there is no such template.
  EntityHandle CreateEntity(std::string_view templatePath) noexcept;
  // Removes every component (calling their ClearPointers hooks) and frees the slot. False for a
  // stale or none handle.
  bool DestroyEntity(EntityHandle entity) noexcept;
  [[nodiscard]] bool Exists(EntityHandle entity) const noexcept {
    if (entity.index >= Globals().entityHighWater) return false;
    const EntitySlot& slot = Slots()[entity.index];
    // A live slot's version is never 0, so a none handle never matches one.
    return slot.alive != 0 && slot.version == entity.version;
  }
  [[nodiscard]] std::uint32_t EntityCount() const noexcept { return Globals().entityCount; }
  // The live entity in slot `index`, or none.
  [[nodiscard]] EntityHandle EntityAt(std::uint32_t index) const noexcept {
    if (index >= Globals().entityHighWater || Slots()[index].alive == 0) return EntityHandle::None();
    return EntityHandle{index, Slots()[index].version};
  }
  [[nodiscard]] std::uint32_t EntityHighWater() const noexcept { return Globals().entityHighWater; }

  // --- components (T must be registered) ---
  // Adds T to a live entity; nullptr when the entity is stale, already has T, or T's pool is full
  // (the last two logged).
  template <SimComponent T>
  T* AddComponent(EntityHandle entity, const T& value = T{}) noexcept {
    return static_cast<T*>(AddComponentRaw(entity, TypeIndex<T>(), &value));
  }
  // Adds T or replaces the entity's T; nullptr as for AddComponent.
  template <SimComponent T>
  T* SetComponent(EntityHandle entity, const T& value) noexcept {
    if (T* existing = GetComponent<T>(entity)) {
      *existing = value;
      return existing;
    }
    return AddComponent(entity, value);
  }
  template <SimComponent T>
  [[nodiscard]] T* GetComponent(EntityHandle entity) noexcept {
    return Exists(entity) ? reinterpret_cast<T*>(ComponentAt(entity.index, PoolOf<T>())) : nullptr;
  }
  template <SimComponent T>
  [[nodiscard]] const T* GetComponent(EntityHandle entity) const noexcept {
    return const_cast<Frame*>(this)->GetComponent<T>(entity);
  }
  template <SimComponent T>
  [[nodiscard]] bool HasComponent(EntityHandle entity) const noexcept {
    return GetComponent<T>(entity) != nullptr;
  }
  // Removes T (calling its ClearPointers hook first); false when the entity has none.
  template <SimComponent T>
  bool RemoveComponent(EntityHandle entity) noexcept {
    return RemoveComponentRaw(entity, TypeIndex<T>());
  }
  // The one T of a singleton type, or nullptr while no entity carries it.
  template <SimComponent T>
  [[nodiscard]] T* GetSingleton() noexcept {
    return reinterpret_cast<T*>(SingletonAt(PoolOf<T>()));
  }
  template <SimComponent T>
  [[nodiscard]] const T* GetSingleton() const noexcept {
    return const_cast<Frame*>(this)->GetSingleton<T>();
  }
  template <SimComponent T>
  [[nodiscard]] EntityHandle GetSingletonEntity() const noexcept {
    return SingletonEntity(TypeIndex<T>());
  }
  template <SimComponent T>
  [[nodiscard]] std::uint32_t ComponentCount() const noexcept {
    return PoolHead(TypeIndex<T>()).count;
  }
  template <SimComponent... Ts>
  [[nodiscard]] FrameFilter<Ts...> Filter() noexcept {
    return FrameFilter<Ts...>(*this);
  }
  // Read-only iteration (components as const pointers), e.g. over the verified frame.
  template <SimComponent... Ts>
  [[nodiscard]] FrameFilter<const Ts...> Filter() const noexcept {
    return FrameFilter<const Ts...>(const_cast<Frame&>(*this));
  }

  // Untyped access by type index, for templates, dumps and tools.
  void* AddComponentRaw(EntityHandle entity, int type, const void* value) noexcept;
  [[nodiscard]] void* GetComponentRaw(EntityHandle entity, int type) noexcept {
    if (!Exists(entity)) return nullptr;
    return ComponentAt(entity.index, pools_[type]);
  }
  [[nodiscard]] const void* GetComponentRaw(EntityHandle entity, int type) const noexcept {
    return const_cast<Frame*>(this)->GetComponentRaw(entity, type);
  }
  bool RemoveComponentRaw(EntityHandle entity, int type) noexcept;
  [[nodiscard]] EntityHandle SingletonEntity(int type) const noexcept;
  [[nodiscard]] bool HasComponentRaw(std::uint32_t entitySlot, int type) const noexcept;

  // --- heap ---
  [[nodiscard]] FrameHeap Heap() const noexcept { return FrameHeap(arena_.get() + layout_->Heap(), layout_->Config().heapBytes); }
  template <class T>
  bool AllocateList(HeapList<T>& list, std::uint32_t capacity = 0) noexcept {
    return simfw::AllocateList(Heap(), list, capacity);
  }
  template <class T>
  [[nodiscard]] HeapListView<T> ResolveList(HeapList<T> list) const noexcept {
    return HeapListView<T>(Heap(), list.offset);
  }
  template <class T>
  void FreeList(HeapList<T>& list) noexcept {
    simfw::FreeList(Heap(), list);
  }
  template <class K, class V>
  bool AllocateDictionary(HeapDictionary<K, V>& dictionary, std::uint32_t capacity = 0) noexcept {
    return simfw::AllocateDictionary(Heap(), dictionary, capacity);
  }
  template <class K, class V>
  [[nodiscard]] HeapDictionaryView<K, V> ResolveDictionary(HeapDictionary<K, V> dictionary) const noexcept {
    return HeapDictionaryView<K, V>(Heap(), dictionary.offset);
  }
  template <class K, class V>
  void FreeDictionary(HeapDictionary<K, V>& dictionary) noexcept {
    simfw::FreeDictionary(Heap(), dictionary);
  }

  // --- lookup memos ---
  // Changes whenever a component may have moved or an entity's set of components may have changed
  // (an entity created or destroyed, a component added or removed, the arena overwritten by a copy or
  // a restore). Each value is given out once in the process, to one frame, so a cache shared by
  // several frames can key on it alone. While it keeps a value, a component address found for an
  // entity stays that entity's component.
  [[nodiscard]] std::uint64_t StructureVersion() const noexcept { return structureVersion_; }
  // Moves the version on without a structural change: for a game collection whose memos must go
  // when the collection is reset.
  void ForgetLookupMemos() noexcept { structureVersion_ = NewStructureVersion(); }

  // What a game's lookup remembers between calls, kept in this frame object outside the arena: never
  // copied, hashed or restored. A lookup trusts its memo only while the version is the one it was
  // filled at and the collection is the one it was found in, so nothing a copy, a restore, a rollback
  // or a reused slot does can make an answer stale.
  struct LookupMemo {
    std::uint64_t version = 0;  // StructureVersion() when filled; 0 = never
    std::uint32_t owner = 0;    // what it was found in (e.g. a heap collection's offset)
    std::uint32_t entry = 0;    // where in it (e.g. a dictionary entry index)
    void* component = nullptr;
  };
  // The memo of a lookup slot the game assigns; nullptr for a slot at or past kLookupMemos.
  static constexpr std::size_t kLookupMemos = 512;
  [[nodiscard]] LookupMemo* Memo(std::size_t slot) const noexcept {
    return slot < kLookupMemos ? &lookupMemos_[slot] : nullptr;
  }

  // --- globals ---
  [[nodiscard]] FrameGlobals& Globals() noexcept { return *reinterpret_cast<FrameGlobals*>(arena_.get()); }
  [[nodiscard]] const FrameGlobals& Globals() const noexcept {
    return *reinterpret_cast<const FrameGlobals*>(arena_.get());
  }
  [[nodiscard]] std::int32_t Tick() const noexcept { return Globals().tick; }
  // Seconds per tick (the tick's delta time).
  [[nodiscard]] SimFixed TickLength() const noexcept { return Globals().tickLength; }
  [[nodiscard]] SimFixed DeltaTime() const noexcept { return Globals().tickLength; }
  // Seconds since the initial frame: tick length x (tick - first tick), exact to the raw.
  [[nodiscard]] SimFixed ElapsedTime() const noexcept {
    return Globals().tickLength * static_cast<std::int64_t>(Globals().tick - Globals().firstTick);
  }
  [[nodiscard]] SimRng& Rng() noexcept { return Globals().rng; }
  [[nodiscard]] AssetId Map() const noexcept { return Globals().map; }
  // The session's player count: slots 0..PlayerCount()-1 take part.
  [[nodiscard]] int PlayerCount() const noexcept { return Globals().playerCount; }
  [[nodiscard]] bool IsVerified() const noexcept { return verified_; }
  [[nodiscard]] bool IsPredicted() const noexcept { return !verified_; }
  // Set by the session before it simulates a tick on this frame.
  void SetVerified(bool verified) noexcept { verified_ = verified; }

  // The stored input record of a 0-based slot as the game's type T (whose size must be the
  // configured input record size); nullptr and an error logged for a slot outside 0..19.
  template <class T>
  [[nodiscard]] T* GetPlayerInput(int slot) noexcept {
    assert(sizeof(T) == layout_->Config().inputRecordBytes);
    return reinterpret_cast<T*>(PlayerInputRecord(slot));
  }
  template <class T>
  [[nodiscard]] const T* GetPlayerInput(int slot) const noexcept {
    return const_cast<Frame*>(this)->GetPlayerInput<T>(slot);
  }
  [[nodiscard]] std::byte* PlayerInputRecord(int slot) noexcept {
    if (slot < 0 || slot >= kMaxPlayers) return PlayerSlotOutOfRange(slot);
    return arena_.get() + layout_->InputTable() + std::size_t{layout_->Config().inputRecordBytes} * slot;
  }
  // The join data stored for a 0-based slot, or nullptr while none has arrived (or slot out of range).
  template <class T>
  [[nodiscard]] const T* GetPlayerData(int slot) const noexcept {
    assert(sizeof(T) == layout_->Config().playerDataRecordBytes);
    return reinterpret_cast<const T*>(const_cast<Frame*>(this)->PlayerDataRecord(slot));
  }
  [[nodiscard]] std::byte* PlayerDataRecord(int slot) noexcept;
  // Stores a slot's join data (playerDataRecordBytes long), replacing an earlier one.
  void SetPlayerData(int slot, const std::byte* record) noexcept;
  [[nodiscard]] bool IsPlayerConnected(int slot) const noexcept;

  [[nodiscard]] bool IsSystemEnabled(int system) const noexcept {
    return system >= 0 && system < kMaxSystems && SystemBits().enabled.Test(static_cast<std::size_t>(system));
  }
  // The enabled bits themselves, one per system index: they live in the arena, so the reference
  // holds for the frame's life and reads what copies and restores put there.
  [[nodiscard]] const BitSet1024& EnabledSystems() const noexcept { return SystemBits().enabled; }
  void SetSystemEnabled(int system, bool enabled) noexcept;

  // This tick's decoded commands and connection bits; nullptr outside a session's tick.
  [[nodiscard]] const TickContext* TickData() const noexcept { return services_ ? services_->tick : nullptr; }
  // The command a 0-based slot sent for this tick, or nullptr.
  [[nodiscard]] const SimCommand* GetPlayerCommand(int slot) const noexcept;

  // --- signals and events ---
  // Calls `operation` on every receiver of signal S that is enabled in this frame, in system order,
  // synchronously: frame.Signal(&ISignalPlayerConnected::PlayerConnected, slot).
  template <class S, class... Params, class... Args>
  void Signal(void (S::*operation)(Frame&, Params...), Args&&... args) {
    if (services_ == nullptr || services_->systems == nullptr) return;
    // The receiver lists hold only systems within the enabled bits: no range check per raise.
    for (const SignalReceiver<S>& receiver : services_->systems->template Receivers<S>()) {
      if (SystemBits().enabled.Test(static_cast<std::size_t>(receiver.system))) {
        (receiver.target->*operation)(*this, args...);
      }
    }
  }
  // A new event of type T in this tick's list, to be filled by the caller; nullptr for a synced event
  // on a predicted tick (it does not exist there) or when the tick's event room is used up.
  template <SimEventType T>
  T* RaiseEvent() noexcept {
    if (services_ == nullptr || services_->events == nullptr) return nullptr;
    return services_->events->template Raise<T>();
  }
  // The same event filled by fill(T&) and hashed at once (EventCollector::Raise); false, fill not
  // called, where the other overload gives nullptr.
  template <SimEventType T, class Fill>
  bool RaiseEvent(Fill&& fill) noexcept {
    if (services_ == nullptr || services_->events == nullptr) return false;
    return services_->events->template Raise<T>(std::forward<Fill>(fill));
  }

  // --- assets ---
  // The session's asset database; nullptr for a frame outside a session.
  [[nodiscard]] const AssetDatabase* Assets() const noexcept { return services_ ? services_->assets : nullptr; }
  template <class T>
  [[nodiscard]] const T* FindAsset(AssetId id) const noexcept {
    return Assets() ? Assets()->Find<T>(id) : nullptr;
  }
  template <class T>
  [[nodiscard]] const T* FindAsset(std::string_view path) const noexcept {
    return Assets() ? Assets()->Find<T>(path) : nullptr;
  }

  // --- whole-frame ---
  // Stable 64-bit hash of the arena's used bytes (globals, live entity slots, live components, the
  // heap up to its high-water mark). Equal frames give equal checksums on every build.
  [[nodiscard]] std::uint64_t Checksum() const noexcept;
  // Bytes of the arena's used extent (what a copy of this frame over an emptier one touches).
  [[nodiscard]] std::size_t UsedBytes() const noexcept;
  [[nodiscard]] const FrameLayout& Layout() const noexcept { return *layout_; }
  [[nodiscard]] const ComponentRegistry& Registry() const noexcept { return *registry_; }
  [[nodiscard]] const std::byte* ArenaBytes() const noexcept { return arena_.get(); }
  [[nodiscard]] std::uint32_t ArenaSize() const noexcept { return layout_->TotalBytes(); }

  // The pool of T, found by T's component number (one load, without the registry).
  template <class T>
  [[nodiscard]] const ComponentPoolLayout& PoolOf() const noexcept {
    const std::uint32_t number = ComponentNumberOf<std::remove_cv_t<T>>();
    assert(number < poolByNumber_.size() && poolByNumber_[number] != nullptr && "component type not registered");
    return *poolByNumber_[number];
  }
  template <class T>
  [[nodiscard]] int TypeIndex() const noexcept {
    const int index = registry_->IndexOf<std::remove_cv_t<T>>();
    assert(index >= 0 && "component type not registered");
    return index;
  }

 private:
  struct ArenaDeleter {
    void operator()(std::byte* p) const noexcept;
  };
  // Logs a player slot outside 0..19; nullptr.
  static std::byte* PlayerSlotOutOfRange(int slot) noexcept;
  [[nodiscard]] FrameSystemBits& SystemBits() const noexcept {
    return *reinterpret_cast<FrameSystemBits*>(arena_.get() + layout_->SystemBits());
  }
  [[nodiscard]] EntitySlot* Slots() const noexcept { return slots_; }
  [[nodiscard]] ComponentPoolHeader& PoolHead(int type) const noexcept {
    return *reinterpret_cast<ComponentPoolHeader*>(arena_.get() + pools_[type].header);
  }
  [[nodiscard]] std::uint32_t* Sparse(int type) const noexcept {
    return reinterpret_cast<std::uint32_t*>(arena_.get() + pools_[type].sparse);
  }
  [[nodiscard]] std::uint32_t* Dense(int type) const noexcept {
    return reinterpret_cast<std::uint32_t*>(arena_.get() + pools_[type].dense);
  }
  [[nodiscard]] std::byte* PoolData(int type, std::uint32_t denseIndex) const noexcept {
    const ComponentPoolLayout& pool = pools_[type];
    return arena_.get() + pool.data + std::size_t{denseIndex} * pool.stride;
  }
  // The component of a live entity slot in `pool`, or nullptr when the entity has none.
  [[nodiscard]] std::byte* ComponentAt(std::uint32_t entitySlot, const ComponentPoolLayout& pool) const noexcept {
    std::byte* arena = arena_.get();
    const std::uint32_t dense = reinterpret_cast<const std::uint32_t*>(arena + pool.sparse)[entitySlot];
    return dense == 0 ? nullptr : arena + pool.data + std::size_t{dense - 1} * pool.stride;
  }
  // The component of an entity slot known to carry one in `pool`.
  [[nodiscard]] std::byte* PresentComponentAt(std::uint32_t entitySlot, const ComponentPoolLayout& pool) const noexcept {
    std::byte* arena = arena_.get();
    const std::uint32_t dense = reinterpret_cast<const std::uint32_t*>(arena + pool.sparse)[entitySlot];
    return arena + pool.data + std::size_t{dense - 1} * pool.stride;
  }
  [[nodiscard]] std::uint32_t PoolCount(const ComponentPoolLayout& pool) const noexcept {
    return reinterpret_cast<const ComponentPoolHeader*>(arena_.get() + pool.header)->count;
  }
  [[nodiscard]] std::byte* SingletonAt(const ComponentPoolLayout& pool) const noexcept {
    return PoolCount(pool) == 0 ? nullptr : arena_.get() + pool.data;
  }
  void RemoveAt(std::uint32_t entitySlot, int type) noexcept;
  // Calls visit(offset, bytes) for the used ranges of this frame and `other` together (the larger
  // extent of the two, range by range), in ascending offset order.
  template <class Visit>
  void ForEachUsedRange(const Frame& other, Visit&& visit) const noexcept;

  const FrameLayout* layout_;
  const ComponentPoolLayout* pools_;  // the layout's, by type index
  const ComponentRegistry* registry_;
  std::unique_ptr<std::byte[], ArenaDeleter> arena_;
  EntitySlot* slots_;  // the arena's entity table
  // The layout's pools by component number (ComponentNumberOf), nullptr for a number this frame's
  // registry does not have: component lookups by type skip the registry.
  std::vector<const ComponentPoolLayout*> poolByNumber_;
  const FrameServices* services_ = nullptr;
  bool verified_ = false;
  [[nodiscard]] static std::uint64_t NewStructureVersion() noexcept;
  std::uint64_t structureVersion_ = NewStructureVersion();
  mutable LookupMemo lookupMemos_[kLookupMemos]{};

  template <class... Ts>
  friend class FrameFilter;
};

using SimFrame = Frame;

template <class... Ts>
inline void FrameFilter<Ts...>::Iterator::Settle() noexcept {
  const FilterPlan& plan = *filter_->plan_;
  if (plan.marked && plan.version == filter_->frame_->StructureVersion()) {
    NextMarked();
  } else {
    SettleOnGate();
  }
}

template <class... Ts>
inline void FrameFilter<Ts...>::Iterator::NextMarked() noexcept {
  const FilterPlan& plan = *filter_->plan_;
  const std::uint32_t end = plan.end;
  if (index_ >= end) return;
  std::uint32_t word = index_ / 64;
  std::uint64_t bits = plan.marks[word] & (~std::uint64_t{0} << (index_ % 64));
  while (bits == 0) {
    if (++word * 64 >= end) {
      index_ = end;
      return;
    }
    bits = plan.marks[word];
  }
  index_ = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
}

template <class... Ts>
[[gnu::noinline]] void FrameFilter<Ts...>::Iterator::SettleOnGate() noexcept {
  const FilterPlan& plan = *filter_->plan_;
  const EntitySlot* slots = filter_->frame_->Slots();
  const std::uint32_t* gate = plan.gate;
  const std::uint32_t end = plan.end;
  for (;; ++index_) {
    while (index_ < end && gate[index_] == 0) ++index_;
    if (index_ >= end || (slots[index_].alive && slots[index_].components.ContainsAll(plan.mask))) return;
  }
}

template <class... Ts>
template <std::size_t... I>
typename FrameFilter<Ts...>::Item FrameFilter<Ts...>::Iterator::Resolve(EntityHandle entity,
                                                                        std::index_sequence<I...>) const noexcept {
  // The slot is live and carries every one of Ts: straight to the pools.
  const Frame& frame = *filter_->frame_;
  return Item{entity, reinterpret_cast<Ts*>(frame.PresentComponentAt(index_, *filter_->pools_[I]))...};
}

template <class... Ts>
typename FrameFilter<Ts...>::Item FrameFilter<Ts...>::Iterator::operator*() const noexcept {
  return Resolve(EntityHandle{index_, filter_->frame_->Slots()[index_].version}, std::index_sequence_for<Ts...>{});
}

template <class... Ts>
FrameFilter<Ts...>::FrameFilter(Frame& frame, FilterPlan& kept) noexcept
    : frame_(&frame), pools_{&frame.PoolOf<Ts>()...}, plan_(&kept) {
  if (kept.version != frame.StructureVersion()) MakePlan(kept);
}

template <class... Ts>
void FrameFilter<Ts...>::MakePlan(FilterPlan& plan) const noexcept {
  const Frame& frame = *frame_;
  plan.version = frame.StructureVersion();
  plan.end = frame.EntityHighWater();
  plan.mask = {};
  const ComponentPoolLayout* fewest = pools_[0];
  for (const ComponentPoolLayout* pool : pools_) {
    plan.mask.Set(static_cast<std::size_t>(pool - frame.pools_));  // pools are laid out by type index
    if (frame.PoolCount(*pool) < frame.PoolCount(*fewest)) fewest = pool;
  }
  plan.gate = reinterpret_cast<const std::uint32_t*>(frame.arena_.get() + fewest->sparse);
  plan.marked = plan.end <= kFilterMarkedSlots;
  if (!plan.marked) return;
  const std::uint32_t end = plan.end;
  std::uint64_t* const marks = plan.marks;
  // Only the words below end are ever read; a short loop, not a call.
  for (std::uint32_t clear = 0; clear * 64 < end; ++clear) marks[clear] = 0;
  // Pools are mostly in slot order: a word's bits gather in a register until the slots leave it.
  const auto* dense = reinterpret_cast<const std::uint32_t*>(frame.arena_.get() + fewest->dense);
  const EntitySlot* slots = frame.Slots();
  std::uint32_t word = 0;
  std::uint64_t bits = 0;
  for (std::uint32_t i = 0, count = frame.PoolCount(*fewest); i < count; ++i) {
    const std::uint32_t slot = dense[i];
    if (slot / 64 != word) {
      marks[word] |= bits;
      word = slot / 64;
      bits = 0;
    }
    // With one type every slot of its pool matches.
    const bool match = sizeof...(Ts) == 1 || slots[slot].components.ContainsAll(plan.mask);
    bits |= std::uint64_t{match} << (slot % 64);
  }
  if (end > 0) marks[word] |= bits;
}

}  // namespace simfw

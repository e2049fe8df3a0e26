#pragma once
// An insertion-ordered hash dictionary in a frame's heap. `HeapDictionary<K, V>` is the plain handle
// kept in components (an offset to a header block); growing moves only the entry block, so the handle
// stays valid. Iteration visits entries in the order they were added; removing one keeps the order of
// the rest. K and V must be plain data without padding (SimPlainData), at most 8-byte aligned;
// keys compare by their bytes.
//
// Access goes through a `HeapDictionaryView` over one frame; value references are valid until the
// next add or remove.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/FrameHeap.h"
#include "platform/simfw/frame/HeapOffset.h"

namespace simfw {

template <class K, class V>
struct HeapDictionary {
  static_assert(SimPlainData<K> && SimPlainData<V>, "keys and values are plain data without padding");
  static_assert(alignof(K) <= 8 && alignof(V) <= 8);
  HeapOffset offset;

  [[nodiscard]] constexpr bool IsAllocated() const noexcept { return offset.IsAllocated(); }
  friend constexpr bool operator==(HeapDictionary, HeapDictionary) noexcept = default;
};

struct HeapDictionaryHeader {
  std::uint32_t count;
  std::uint32_t capacity;  // a power of two (or 0); also the bucket count
  HeapOffset data;         // entries[capacity], then next[capacity], then buckets[capacity]
};

template <class K, class V>
struct HeapDictionaryEntry {
  K key;
  V value;
};

template <class K>
[[nodiscard]] inline std::uint32_t HeapKeyHash(const K& key) noexcept {
  // splitmix64 finaliser over the key's bytes: cheap and well spread for small integer keys.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
  for (std::size_t i = 0; i < sizeof(K); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, std::min<std::size_t>(8, sizeof(K) - i));
    h ^= word;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    h ^= h >> 31;
  }
  return static_cast<std::uint32_t>(h);
}

template <class K, class V>
class HeapDictionaryView {
 public:
  using Entry = HeapDictionaryEntry<K, V>;

  HeapDictionaryView(FrameHeap heap, HeapOffset header) noexcept : heap_(heap), header_(header) {
    assert(header.IsAllocated() && "heap dictionary used before it was allocated");
  }

  [[nodiscard]] std::uint32_t Count() const noexcept { return Head().count; }
  [[nodiscard]] Entry* begin() const noexcept { return Entries(); }
  [[nodiscard]] Entry* end() const noexcept { return Entries() + Count(); }

  [[nodiscard]] V* TryGet(const K& key) const noexcept {
    const std::int64_t i = Find(key);
    return i < 0 ? nullptr : &Entries()[i].value;
  }
  // TryGet for a caller that remembers where its key was: the entry at `hint` is checked first, and
  // `hint` is left at the key's entry when there is one. Keys are unique, so a hint that no longer
  // holds the key (after a copy, a restore or a removal) only costs the probe it saves.
  [[nodiscard]] V* TryGet(const K& key, std::uint32_t& hint) const noexcept {
    const HeapDictionaryHeader& head = Head();
    Entry* entries = Entries();
    if (hint < head.count && std::memcmp(&entries[hint].key, &key, sizeof(K)) == 0) return &entries[hint].value;
    const std::int64_t i = Find(key);
    if (i < 0) return nullptr;
    hint = static_cast<std::uint32_t>(i);
    return &entries[i].value;
  }
  [[nodiscard]] bool Contains(const K& key) const noexcept { return Find(key) >= 0; }

  // Adds a new key; false when the key is already present (the entry is unchanged) or the heap is full.
  bool Add(const K& key, const V& value) noexcept {
    if (Find(key) >= 0) return false;
    return Append(key, value);
  }
  // Adds the key or replaces its value; false only when the heap is full.
  bool Set(const K& key, const V& value) noexcept {
    if (V* existing = TryGet(key)) {
      *existing = value;
      return true;
    }
    return Append(key, value);
  }
  bool Remove(const K& key) noexcept {
    const std::int64_t found = Find(key);
    if (found < 0) return false;
    HeapDictionaryHeader& head = Head();
    const auto i = static_cast<std::uint32_t>(found);
    Entry* entries = Entries();
    std::memmove(static_cast<void*>(entries + i), entries + i + 1, (head.count - i - 1) * sizeof(Entry));
    --head.count;
    std::memset(static_cast<void*>(entries + head.count), 0, sizeof(Entry));
    Rebuild();
    return true;
  }
  void Clear() noexcept {
    HeapDictionaryHeader& head = Head();
    std::memset(static_cast<void*>(Entries()), 0, head.count * sizeof(Entry));
    head.count = 0;
    Rebuild();
  }

  [[nodiscard]] static std::uint32_t BlockBytes(std::uint32_t capacity) noexcept {
    return capacity * static_cast<std::uint32_t>(sizeof(Entry) + 2 * sizeof(std::uint32_t));
  }

 private:
  [[nodiscard]] HeapDictionaryHeader& Head() const noexcept {
    return *reinterpret_cast<HeapDictionaryHeader*>(heap_.Resolve(header_));
  }
  [[nodiscard]] Entry* Entries() const noexcept { return reinterpret_cast<Entry*>(heap_.Resolve(Head().data)); }
  [[nodiscard]] std::uint32_t* Next() const noexcept {
    return reinterpret_cast<std::uint32_t*>(Entries() + Head().capacity);
  }
  [[nodiscard]] std::uint32_t* Buckets() const noexcept { return Next() + Head().capacity; }

  [[nodiscard]] std::int64_t Find(const K& key) const noexcept {
    const HeapDictionaryHeader& head = Head();
    if (head.count == 0) return -1;
    const Entry* entries = Entries();
    // Buckets and chains hold index + 1 so that zeroed memory means empty.
    for (std::uint32_t link = Buckets()[HeapKeyHash(key) & (head.capacity - 1)]; link != 0; link = Next()[link - 1]) {
      if (std::memcmp(&entries[link - 1].key, &key, sizeof(K)) == 0) return link - 1;
    }
    return -1;
  }

  bool Append(const K& key, const V& value) noexcept {
    if (Head().count == Head().capacity && !Grow()) return false;
    HeapDictionaryHeader& head = Head();
    const std::uint32_t i = head.count++;
    // Padding between key and value is hashed with the frame: it must hold zeros, not stack bytes.
    Entry* entry = &Entries()[i];
    std::memset(static_cast<void*>(entry), 0, sizeof(Entry));
    std::memcpy(&entry->key, &key, sizeof(K));
    std::memcpy(&entry->value, &value, sizeof(V));
    Link(i);
    return true;
  }

  void Link(std::uint32_t i) noexcept {
    std::uint32_t& bucket = Buckets()[HeapKeyHash(Entries()[i].key) & (Head().capacity - 1)];
    Next()[i] = bucket;
    bucket = i + 1;
  }

  void Rebuild() noexcept {
    const HeapDictionaryHeader& head = Head();
    if (head.capacity == 0) return;
    std::memset(Next(), 0, 2 * head.capacity * sizeof(std::uint32_t));
    for (std::uint32_t i = 0; i < head.count; ++i) Link(i);
  }

  bool Grow() noexcept {
    HeapDictionaryHeader& head = Head();
    const std::uint32_t capacity = std::max<std::uint32_t>(4, head.capacity * 2);
    const HeapOffset data = heap_.Allocate(BlockBytes(capacity));
    if (!data.IsAllocated()) return false;
    std::memcpy(heap_.Resolve(data), heap_.Resolve(head.data), head.count * sizeof(Entry));
    heap_.Free(head.data);
    head.data = data;
    head.capacity = capacity;
    Rebuild();
    return true;
  }

  FrameHeap heap_;
  HeapOffset header_;
};

// Allocates an empty dictionary with room for at least `capacity` entries (rounded up to a power of
// two); false when the heap is full. Allocating one that is already allocated is a programmer error.
template <class K, class V>
bool AllocateDictionary(FrameHeap heap, HeapDictionary<K, V>& dictionary, std::uint32_t capacity) noexcept {
  assert(!dictionary.IsAllocated());
  const HeapOffset header = heap.Allocate(sizeof(HeapDictionaryHeader));
  if (!header.IsAllocated()) return false;
  HeapOffset data;
  capacity = capacity == 0 ? 0 : std::bit_ceil(capacity);
  if (capacity > 0) {
    data = heap.Allocate(HeapDictionaryView<K, V>::BlockBytes(capacity));
    if (!data.IsAllocated()) {
      heap.Free(header);
      return false;
    }
  }
  *reinterpret_cast<HeapDictionaryHeader*>(heap.Resolve(header)) = HeapDictionaryHeader{0, capacity, data};
  dictionary.offset = header;
  return true;
}

template <class K, class V>
void FreeDictionary(FrameHeap heap, HeapDictionary<K, V>& dictionary) noexcept {
  if (!dictionary.IsAllocated()) return;
  heap.Free(reinterpret_cast<HeapDictionaryHeader*>(heap.Resolve(dictionary.offset))->data);
  heap.Free(dictionary.offset);
  dictionary.offset = {};
}

}  // namespace simfw

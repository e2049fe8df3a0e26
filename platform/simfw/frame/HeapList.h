#pragma once
// A growable list in a frame's heap. `HeapList<T>` is the plain handle kept in components (an offset
// to a small header block); growing moves only the element block, so the handle and its copies stay
// valid. Elements keep their insertion order. T must be plain data without padding (SimPlainData),
// at most 8-byte aligned; elements compare by their bytes.
//
// Access goes through a `HeapListView`, a short-lived view over one frame: element references are valid
// until the next call that adds to the list.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/FrameHeap.h"
#include "platform/simfw/frame/HeapOffset.h"

namespace simfw {

template <class T>
struct HeapList {
  static_assert(SimPlainData<T> && alignof(T) <= 8, "heap elements are plain data without padding");
  HeapOffset offset;

  [[nodiscard]] constexpr bool IsAllocated() const noexcept { return offset.IsAllocated(); }
  friend constexpr bool operator==(HeapList, HeapList) noexcept = default;
};

struct HeapListHeader {
  std::uint32_t count;
  std::uint32_t capacity;
  HeapOffset data;
};

template <class T>
class HeapListView {
 public:
  HeapListView(FrameHeap heap, HeapOffset header) noexcept : heap_(heap), header_(header) {
    assert(header.IsAllocated() && "heap list used before it was allocated");
  }

  [[nodiscard]] std::uint32_t Count() const noexcept { return Head().count; }
  [[nodiscard]] std::uint32_t Capacity() const noexcept { return Head().capacity; }
  [[nodiscard]] T* begin() const noexcept { return Data(); }
  [[nodiscard]] T* end() const noexcept { return Data() + Count(); }
  [[nodiscard]] T& operator[](std::uint32_t i) const noexcept {
    assert(i < Count());
    return Data()[i];
  }

  // Appends a copy; false when the heap is full (the list is unchanged).
  bool Add(const T& value) noexcept {
    if (Count() == Capacity() && !Grow()) return false;
    HeapListHeader& head = Head();
    Data()[head.count++] = value;
    return true;
  }
  // Removes element i, keeping the order of the others.
  void RemoveAt(std::uint32_t i) noexcept {
    HeapListHeader& head = Head();
    assert(i < head.count);
    T* data = Data();
    std::memmove(static_cast<void*>(data + i), data + i + 1, (head.count - i - 1) * sizeof(T));
    --head.count;
    std::memset(static_cast<void*>(data + head.count), 0, sizeof(T));
  }
  // Removes the first element equal to `value`; false when there is none.
  bool Remove(const T& value) noexcept {
    const std::int64_t i = IndexOf(value);
    if (i < 0) return false;
    RemoveAt(static_cast<std::uint32_t>(i));
    return true;
  }
  [[nodiscard]] std::int64_t IndexOf(const T& value) const noexcept {
    const T* data = Data();
    for (std::uint32_t i = 0; i < Count(); ++i) {
      if (std::memcmp(&data[i], &value, sizeof(T)) == 0) return i;
    }
    return -1;
  }
  [[nodiscard]] bool Contains(const T& value) const noexcept { return IndexOf(value) >= 0; }
  void Clear() noexcept {
    HeapListHeader& head = Head();
    std::memset(static_cast<void*>(Data()), 0, head.count * sizeof(T));
    head.count = 0;
  }

 private:
  [[nodiscard]] HeapListHeader& Head() const noexcept {
    return *reinterpret_cast<HeapListHeader*>(heap_.Resolve(header_));
  }
  [[nodiscard]] T* Data() const noexcept { return reinterpret_cast<T*>(heap_.Resolve(Head().data)); }

  bool Grow() noexcept {
    HeapListHeader& head = Head();
    const std::uint32_t capacity = std::max<std::uint32_t>(4, head.capacity * 2);
    const HeapOffset data = heap_.Allocate(capacity * static_cast<std::uint32_t>(sizeof(T)));
    if (!data.IsAllocated()) return false;
    std::memcpy(heap_.Resolve(data), heap_.Resolve(head.data), head.count * sizeof(T));
    heap_.Free(head.data);
    head.data = data;
    head.capacity = capacity;
    return true;
  }

  FrameHeap heap_;
  HeapOffset header_;
};

// Allocates an empty list with room for `capacity` elements; false when the heap is full. Allocating
// a list that is already allocated is a programmer error.
template <class T>
bool AllocateList(FrameHeap heap, HeapList<T>& list, std::uint32_t capacity) noexcept {
  assert(!list.IsAllocated());
  const HeapOffset header = heap.Allocate(sizeof(HeapListHeader));
  if (!header.IsAllocated()) return false;
  HeapOffset data;
  if (capacity > 0) {
    data = heap.Allocate(capacity * static_cast<std::uint32_t>(sizeof(T)));
    if (!data.IsAllocated()) {
      heap.Free(header);
      return false;
    }
  }
  auto& head = *reinterpret_cast<HeapListHeader*>(heap.Resolve(header));
  head = HeapListHeader{0, capacity, data};
  list.offset = header;
  return true;
}

// Frees the list's blocks and resets the handle to unallocated; an unallocated list is left alone.
template <class T>
void FreeList(FrameHeap heap, HeapList<T>& list) noexcept {
  if (!list.IsAllocated()) return;
  heap.Free(reinterpret_cast<HeapListHeader*>(heap.Resolve(list.offset))->data);
  heap.Free(list.offset);
  list.offset = {};
}

}  // namespace simfw

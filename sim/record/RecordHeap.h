#pragma once
// Frees the frame-heap collections a record holds (nested records, and records kept as list or
// dictionary elements, included) and resets their references to unallocated. Components with heap
// collections call it from their removal hook.
#include <type_traits>

#include "platform/simfw/frame/Frame.h"
#include "sim/record/Record.h"

namespace Sim {

template <class E>
void FreeCollectionElements(simfw::Frame& frame, HeapList<E>& list) noexcept;
template <class K, class V>
void FreeCollectionElements(simfw::Frame& frame, HeapDictionary<K, V>& dictionary) noexcept;

template <class T>
void FreeHeap(simfw::Frame& frame, T& value) noexcept {
  if constexpr (kIsHeapCollection<T>) {
    if (!value.IsAllocated()) return;
    FreeCollectionElements(frame, value);
  } else if constexpr (Record<T>) {
    ForEachField(value, [&](std::string_view, auto& member) { FreeHeap(frame, member); });
  }
}

template <class E>
void FreeCollectionElements(simfw::Frame& frame, HeapList<E>& list) noexcept {
  if constexpr (Record<E>) {
    for (E& element : frame.ResolveList(list)) FreeHeap(frame, element);
  }
  frame.FreeList(list);
}

template <class K, class V>
void FreeCollectionElements(simfw::Frame& frame, HeapDictionary<K, V>& dictionary) noexcept {
  if constexpr (Record<V>) {
    for (auto& entry : frame.ResolveDictionary(dictionary)) FreeHeap(frame, entry.value);
  }
  frame.FreeDictionary(dictionary);
}

}  // namespace Sim

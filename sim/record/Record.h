#pragma once
// One declaration per simulation record gives its serialisation, its hash and its heap-reference
// clearing. A record declares
//
//   static constexpr auto Fields() { return std::make_tuple(Sim::F("name", &Rec::name), ...); }
//
// listing its fields in serialised order (which is also their order in memory, so records need no
// hidden padding). From that list:
// - Serialize(stream, record) writes or reads every field in that order (a SimFixed as its 64-bit
//   raw, an int / enum / SimBool / PlayerSlot as 32 bits, an EntityHandle and an AssetId as 64 bits,
//   vectors and rotations component by component, a heap collection as its 32-bit HeapOffset (the
//   elements live in the frame heap and travel with it), nested records recursively);
// - GetHashCode(record) is a per-type seed, then h = h * 31 + the field's hash for every field in
//   ordinal (byte-wise) order of the field names, in wrapping 32-bit arithmetic; a heap collection
//   contributes its HeapOffset;
// - ClearPointers(record) resets every HeapList / HeapDictionary reference, nested ones included.
//
// A stream offers `bool Reading() const` and `void SerializeBits(std::uint64_t& value, int bits)`
// (bits 1..64, little endian, least significant bit first).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimFixed.h"
#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector2.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/HeapDictionary.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/frame/SimButton.h"
#include "sim/record/PlayerSlot.h"

namespace Sim {

using simfw::AssetId;
using simfw::EntityHandle;
using simfw::HeapDictionary;
using simfw::HeapList;
using simfw::SimBool;
using simfw::SimFixed;
using simfw::SimQuaternion;
using simfw::SimVector2;
using simfw::SimVector3;

template <class R, class M>
struct Field {
  std::string_view name;
  M R::*member;
};

template <class R, class M>
[[nodiscard]] constexpr Field<R, M> F(std::string_view name, M R::*member) noexcept {
  return {name, member};
}

template <class T>
concept Record = requires {
  T::Fields();
};

template <class T>
inline constexpr bool kIsHeapCollection = false;
template <class T>
inline constexpr bool kIsHeapCollection<HeapList<T>> = true;
template <class K, class V>
inline constexpr bool kIsHeapCollection<HeapDictionary<K, V>> = true;

template <class T>
concept TypedAssetRef = requires(T t) {
  { t.Id() } -> std::convertible_to<AssetId>;
  T::kTypedAssetRef;
};

// Positions of a record's fields sorted by name (byte-wise), for hashing.
template <Record R>
inline constexpr auto kFieldNameOrder = [] {
  constexpr auto fields = R::Fields();
  constexpr std::size_t n = std::tuple_size_v<decltype(fields)>;
  const auto names = std::apply([](auto... f) { return std::array<std::string_view, n>{f.name...}; }, fields);
  std::array<std::size_t, n> order{};
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  for (std::size_t i = 1; i < n; ++i) {
    for (std::size_t j = i; j > 0 && names[order[j]] < names[order[j - 1]]; --j)
      std::swap(order[j], order[j - 1]);
  }
  return order;
}();

// Calls f(name, member) for every field in serialised order.
template <Record R, class Fn>
constexpr void ForEachField(R& record, Fn&& f) {
  std::apply([&](auto... field) { (f(field.name, record.*field.member), ...); }, R::Fields());
}

// ---- hashing ----

[[nodiscard]] constexpr std::uint32_t Low(std::uint64_t v) noexcept { return static_cast<std::uint32_t>(v); }
[[nodiscard]] constexpr std::uint32_t High(std::uint64_t v) noexcept {
  return static_cast<std::uint32_t>(v >> 32);
}

template <class T>
[[nodiscard]] constexpr std::uint32_t FieldHash(const T& value) noexcept;

// Fixed per-type seed: a hash of the record's field names, so two record types with equal fields
// still hash apart.
template <Record R>
[[nodiscard]] constexpr std::uint32_t RecordSeed() noexcept {
  std::uint32_t h = 2166136261U;
  std::apply(
      [&](auto... field) {
        ((h =
              [&] {
                for (char c : field.name) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
                return h;
              }()),
         ...);
      },
      R::Fields());
  return h;
}

template <Record R>
[[nodiscard]] constexpr std::uint32_t GetHashCode(const R& record) noexcept {
  constexpr auto fields = R::Fields();
  constexpr auto order = kFieldNameOrder<R>;
  std::uint32_t h = RecordSeed<R>();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((h = h * 31U + FieldHash(record.*(std::get<order[I]>(fields).member))), ...);
  }
  (std::make_index_sequence<order.size()>{});
  return h;
}

template <class T>
[[nodiscard]] constexpr std::uint32_t FieldHash(const T& value) noexcept {
  if constexpr (std::is_same_v<T, SimFixed>) {
    const auto raw = static_cast<std::uint64_t>(value.raw);
    return Low(raw) ^ High(raw);
  } else if constexpr (std::is_same_v<T, SimBool>) {
    return value ? 1U : 0U;
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
    return static_cast<std::uint32_t>(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::uint32_t>(value);
  } else if constexpr (std::is_same_v<T, PlayerSlot>) {
    return static_cast<std::uint32_t>(value.raw);
  } else if constexpr (std::is_same_v<T, EntityHandle>) {
    return value.index * 31U + value.version;
  } else if constexpr (std::is_same_v<T, AssetId>) {
    return Low(value.value) ^ High(value.value);
  } else if constexpr (TypedAssetRef<T>) {
    return value.idLow ^ value.idHigh;
  } else if constexpr (kIsHeapCollection<T>) {
    return value.offset.value;
  } else if constexpr (std::is_same_v<T, SimVector2>) {
    return FieldHash(value.x) * 31U + FieldHash(value.y);
  } else if constexpr (std::is_same_v<T, SimVector3>) {
    return (FieldHash(value.x) * 31U + FieldHash(value.y)) * 31U + FieldHash(value.z);
  } else if constexpr (std::is_same_v<T, simfw::SimButton>) {
    // As a record of three ticks, by name: currentTick, pressTick, releaseTick.
    return (FieldHash(value.currentTick) * 31U + FieldHash(value.pressTick)) * 31U +
           FieldHash(value.releaseTick);
  } else if constexpr (std::is_same_v<T, SimQuaternion>) {
    return ((FieldHash(value.x) * 31U + FieldHash(value.y)) * 31U + FieldHash(value.z)) * 31U +
           FieldHash(value.w);
  } else {
    static_assert(Record<T>, "no hash for this field type");
    return GetHashCode(value);
  }
}

// ---- pointer clearing ----

template <Record R>
constexpr void ClearPointers(R& record) noexcept {
  ForEachField(record, [](std::string_view, auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (kIsHeapCollection<M>) {
      member.offset = {};
    } else if constexpr (Record<M>) {
      ClearPointers(member);
    }
  });
}

template <Record R>
[[nodiscard]] constexpr bool HasHeapCollections() noexcept {
  bool any = false;
  R probe{};
  ForEachField(probe, [&](std::string_view, auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (kIsHeapCollection<M>) {
      any = true;
    } else if constexpr (Record<M>) {
      any = any || HasHeapCollections<M>();
    }
  });
  return any;
}

// ---- serialisation ----

template <class S>
void SerializeInt32(S& stream, std::int32_t& value) {
  std::uint64_t bits = static_cast<std::uint32_t>(value);
  stream.SerializeBits(bits, 32);
  if (stream.Reading()) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

template <class S>
void SerializeInt64(S& stream, std::int64_t& value) {
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  stream.SerializeBits(bits, 64);
  if (stream.Reading()) value = static_cast<std::int64_t>(bits);
}

template <class S>
void SerializeUInt64(S& stream, std::uint64_t& value) {
  stream.SerializeBits(value, 64);
}

template <class S, class T>
void SerializeValue(S& stream, T& value) {
  if constexpr (std::is_same_v<T, SimFixed>) {
    SerializeInt64(stream, value.raw);
  } else if constexpr (std::is_same_v<T, SimBool>) {
    SerializeInt32(stream, value.value);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    SerializeInt32(stream, value);
  } else if constexpr (std::is_enum_v<T>) {
    auto raw = static_cast<std::int32_t>(value);
    SerializeInt32(stream, raw);
    value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, PlayerSlot>) {
    SerializeInt32(stream, value.raw);
  } else if constexpr (std::is_same_v<T, EntityHandle>) {
    std::uint64_t raw = value.Raw();
    SerializeUInt64(stream, raw);
    value = EntityHandle{Low(raw), High(raw)};
  } else if constexpr (std::is_same_v<T, AssetId>) {
    SerializeUInt64(stream, value.value);
  } else if constexpr (TypedAssetRef<T>) {
    std::uint64_t raw = value.Id().value;
    SerializeUInt64(stream, raw);
    value = T{AssetId{raw}};
  } else if constexpr (kIsHeapCollection<T>) {
    std::uint64_t raw = value.offset.value;
    stream.SerializeBits(raw, 32);
    value.offset.value = static_cast<std::uint32_t>(raw);
  } else if constexpr (std::is_same_v<T, SimVector2>) {
    SerializeValue(stream, value.x);
    SerializeValue(stream, value.y);
  } else if constexpr (std::is_same_v<T, SimVector3>) {
    SerializeValue(stream, value.x);
    SerializeValue(stream, value.y);
    SerializeValue(stream, value.z);
  } else if constexpr (std::is_same_v<T, simfw::SimButton>) {
    SerializeValue(stream, value.releaseTick);
    SerializeValue(stream, value.pressTick);
    SerializeValue(stream, value.currentTick);
  } else if constexpr (std::is_same_v<T, SimQuaternion>) {
    SerializeValue(stream, value.x);
    SerializeValue(stream, value.y);
    SerializeValue(stream, value.z);
    SerializeValue(stream, value.w);
  } else {
    static_assert(Record<T>, "no serialiser for this field type");
    ForEachField(value, [&](std::string_view, auto& member) { SerializeValue(stream, member); });
  }
}

}  // namespace Sim

#pragma once
// Events: small records a tick raises for the client (numbered 0..kMaxEventIds-1). An event class
// derives from SimEvent, is plain data, and gives its id, whether it is synced, and a hash of its
// fields (a pure function of class and fields: it identifies the same event when a tick is simulated
// again):
//
//   struct EventScore : SimEvent {
//     static constexpr int kId = 15;
//     static constexpr bool kSynced = false;
//     std::int32_t teamFlag, score;
//     std::uint32_t Hash() const noexcept;
//   };
//
// Synced events exist only on verified ticks; unsynced ones are raised on predicted ticks too and are
// confirmed or cancelled when their tick is verified (see EventDispatcher).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace simfw {

inline constexpr int kMaxEventIds = 64;
inline constexpr std::size_t kMaxEventBytes = 96;

inline constexpr std::uint32_t kEventFlagServer = 1U << 0;
inline constexpr std::uint32_t kEventFlagClient = 1U << 1;
inline constexpr std::uint32_t kEventFlagSynced = 1U << 2;

struct SimEvent {
  std::int32_t id = 0;
  std::uint32_t flags = 0;
  std::int32_t tick = 0;
};

template <class T>
concept SimEventType = std::derived_from<T, SimEvent> && std::is_trivially_copyable_v<T> &&
                       (sizeof(T) <= kMaxEventBytes) && (alignof(T) <= 16) && requires(const T& event) {
                         { T::kId } -> std::convertible_to<int>;
                         { T::kSynced } -> std::convertible_to<bool>;
                         { event.Hash() } -> std::same_as<std::uint32_t>;
                       };

struct EventTypeInfo {
  int id;
  bool synced;
  std::uint32_t size;
  std::uint32_t (*hash)(const void* event);
};

template <SimEventType T>
[[nodiscard]] const EventTypeInfo& EventTypeOf() noexcept {
  static_assert(T::kId >= 0 && T::kId < kMaxEventIds);
  static constexpr EventTypeInfo info{T::kId, T::kSynced, static_cast<std::uint32_t>(sizeof(T)),
                                      [](const void* event) { return static_cast<const T*>(event)->Hash(); }};
  return info;
}

// One raised event, stored by value outside the frame.
struct EventRecord {
  const EventTypeInfo* type = nullptr;
  std::uint32_t hash = 0;
  alignas(16) std::byte payload[kMaxEventBytes]{};

  [[nodiscard]] const SimEvent& Event() const noexcept { return *reinterpret_cast<const SimEvent*>(payload); }
  template <SimEventType T>
  [[nodiscard]] const T& As() const noexcept {
    return *reinterpret_cast<const T*>(payload);
  }
  [[nodiscard]] bool SameAs(const EventRecord& other) const noexcept {
    return type == other.type && hash == other.hash && Event().tick == other.Event().tick;
  }
};

}  // namespace simfw

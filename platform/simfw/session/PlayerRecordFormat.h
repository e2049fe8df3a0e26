#pragma once
// How the framework reads the game's per-tick input and join-data records from their exchanged bytes
// and stores them in the frame. A record type T is default-constructible, plain data, and has
//   void Serialize(SimBitStream&)            its bit layout, read or write by direction
// and optionally
//   bool IsValid() const                     false for out-of-range values (bad enumerations)
//   static void Store(Frame&, int slot, const T&)   input only: how a decoded record enters the
//                                            frame (default: copied into the slot's stored record)
// A buffer that is short, longer than the record, or holds invalid values is rejected; the framework
// then logs it and treats the slot as having sent nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {

class Frame;

struct PlayerRecordFormat {
  std::uint32_t recordBytes = 0;
  // Decodes exactly `bytes` into `out` (recordBytes long); false when malformed.
  bool (*decode)(std::span<const std::uint8_t> bytes, std::byte* out) = nullptr;
  // Stores a decoded record (recordBytes long) for a 0-based slot.
  void (*store)(Frame& frame, int slot, const std::byte* record) = nullptr;
  // Writes a record (recordBytes long) into `out`; false when it does not fit.
  bool (*encode)(const std::byte* record, SimBitStream& out) = nullptr;

  [[nodiscard]] bool IsSet() const noexcept { return recordBytes != 0; }
};

namespace detail {
void StoreCopy(Frame& frame, int slot, const std::byte* record, std::uint32_t bytes, bool joinData) noexcept;
}

template <class T, bool JoinData>
[[nodiscard]] PlayerRecordFormat RecordFormatOf() noexcept {
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>);
  PlayerRecordFormat format;
  format.recordBytes = sizeof(T);
  format.decode = [](std::span<const std::uint8_t> bytes, std::byte* out) {
    T record{};
    SimBitStream in = SimBitStream::Reader(bytes);
    record.Serialize(in);
    if (!in.FinishedExactly()) return false;
    if constexpr (requires(const T& t) { t.IsValid(); }) {
      if (!record.IsValid()) return false;
    }
    std::memcpy(out, &record, sizeof(T));
    return true;
  };
  format.encode = [](const std::byte* record, SimBitStream& out) {
    T copy;
    std::memcpy(&copy, record, sizeof(T));
    copy.Serialize(out);
    return out.Ok();
  };
  if constexpr (!JoinData && requires(Frame& f, const T& t) { T::Store(f, 0, t); }) {
    format.store = [](Frame& frame, int slot, const std::byte* record) {
      T copy;
      std::memcpy(&copy, record, sizeof(T));
      T::Store(frame, slot, copy);
    };
  } else {
    format.store = [](Frame& frame, int slot, const std::byte* record) {
      detail::StoreCopy(frame, slot, record, sizeof(T), JoinData);
    };
  }
  return format;
}

// The per-tick input record of a game.
template <class T>
[[nodiscard]] PlayerRecordFormat InputFormatOf() noexcept {
  return RecordFormatOf<T, false>();
}
// The join-data record of a game.
template <class T>
[[nodiscard]] PlayerRecordFormat PlayerDataFormatOf() noexcept {
  return RecordFormatOf<T, true>();
}

}  // namespace simfw

#pragma once
// How the framework reads the game's per-tick input and join-data records from their exchanged bytes
// and stores them in the frame. A record type T is default-constructible, plain data, and has
//   void Serialize(SimBitStream&)            its bit layout, read or write by direction
// and optionally
//   bool IsValid() const                     false for out-of-range values (bad enumerations)
//   static constexpr int kExchangeBits       the layout's fixed length: with a Serialize that also
//                                            takes SimSizedBitReader / Writer of that many bits,
//                                            records are read and written through them (the same
//                                            bytes, faster)
//   static void Limit(T&)                    input only: brings a decoded record within what the
//                                            game keeps (a pure function of the record, run once
//                                            per distinct bytes: Store gets limited records)
//   static void Store(Frame&, int slot, const T&)   input only: how a decoded record enters the
//                                            frame (default: copied into the slot's stored record)
//   static void StoreNone(Frame&, std::uint32_t slots)  input only: the same for the all-zero
//                                            record (limited) of each slot that sent nothing (bit i
//                                            for slot i), without the record
//   static void RenewNone(Frame&, std::uint32_t slots)  input only: StoreNone over records that
//                                            StoreNone stored at the tick before and that nothing
//                                            wrote since (default: StoreNone; with no StoreNone,
//                                            the store of the all-zero record again, or nothing
//                                            when that is a plain copy, which changes nothing)
// Store and StoreNone write only the given slots' records, so a tick may store its slots in any order.
// A buffer that is short, longer than the record, or holds invalid values is rejected; the framework
// then logs it and treats the slot as having sent nothing.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

#include "platform/simfw/assets/SimBitStream.h"
#include "platform/simfw/assets/SimSizedBitStream.h"

namespace simfw {

class Frame;

struct PlayerRecordFormat {
  std::uint32_t recordBytes = 0;
  // Decodes exactly `bytes` into `out` (recordBytes long, aligned as the record type); false when
  // malformed, `out` then holding no record.
  bool (*decode)(std::span<const std::uint8_t> bytes, std::byte* out) = nullptr;
  // Brings a decoded record within the game's limits, in place; nullptr when the game has none.
  // limit and store take records aligned as the record type.
  void (*limit)(std::byte* record) = nullptr;
  // Stores a decoded (and limited) record, recordBytes long, for a 0-based slot.
  void (*store)(Frame& frame, int slot, const std::byte* record) = nullptr;
  // Stores the all-zero record (limited) for each 0-based slot whose bit is set in `slots`.
  void (*storeNone)(Frame& frame, std::uint32_t slots) = nullptr;
  // The same over records that storeNone stored at the frame's tick before and that nothing wrote
  // since; nullptr when that changes nothing (a plain copy of the all-zero record).
  void (*renewNone)(Frame& frame, std::uint32_t slots) = nullptr;
  // Writes a record (recordBytes long, aligned as the record type) into `out`, zero-filled past its
  // `length` bytes; false when it does not fit.
  bool (*encode)(const std::byte* record, std::span<std::uint8_t> out, std::size_t& length) = nullptr;

  [[nodiscard]] bool IsSet() const noexcept { return recordBytes != 0; }
};

// Zeroes kCount bytes in pieces of 32 bytes: gcc's generic tuning makes one larger clear a string
// store, slow to start and slow to read back from, which a record cleared every tick cannot afford.
template <std::size_t kCount>
void ClearBytes(unsigned char* bytes) noexcept {
  constexpr std::size_t kPiece = 32;
  for (std::size_t i = 0; i < kCount; i += kPiece) {
    std::memset(bytes + i, 0, kCount - i < kPiece ? kCount - i : kPiece);
  }
}
template <class T>
void ClearRecord(T& record) noexcept {
  static_assert(std::is_trivially_copyable_v<T>);
  ClearBytes<sizeof(T)>(reinterpret_cast<unsigned char*>(&record));
}

namespace detail {
void StoreCopy(Frame& frame, int slot, const std::byte* record, std::uint32_t bytes, bool joinData) noexcept;

template <class T>
concept SizedExchange = requires { T::kExchangeBits; } &&
                        requires(T& record, SimSizedBitReader<std::size_t{T::kExchangeBits}>& in,
                                 SimSizedBitWriter<std::size_t{T::kExchangeBits}>& out) {
                          record.Serialize(in);
                          record.Serialize(out);
                        };

template <class T>
concept LimitedInput = requires(T& record) { T::Limit(record); };
// An input record the game stores its own way (Store), not as a plain copy.
template <class T>
concept OwnStoredInput = requires(Frame& frame, const T& record) { T::Store(frame, 0, record); };

// A record's bytes as the record, in place: bytes copied from a T hold one (a T's storage is
// plain data) and are aligned for it. No copy in and out: a record copied back whole right after
// its fields were written waits on each of those writes.
template <class T>
[[nodiscard]] T& RecordAt(std::byte* record) noexcept {
  assert(reinterpret_cast<std::uintptr_t>(record) % alignof(T) == 0);
  return *std::launder(reinterpret_cast<T*>(record));
}
template <class T>
[[nodiscard]] const T& RecordAt(const std::byte* record) noexcept {
  return RecordAt<T>(const_cast<std::byte*>(record));  // read only
}

// Reads `bytes` as exactly one valid T into `out`, in place (a record built aside and copied out
// is read back whole right after its fields were written); false when short, long, with padding
// bits set or invalid. Flattened, so that the sized stream stays in registers and its positions
// fold into constants.
template <class T>
[[gnu::flatten]] bool Decode(std::span<const std::uint8_t> bytes, std::byte* out) noexcept {
  T& record = RecordAt<T>(out);
  ClearRecord(record);
  bool exact = false;
  if constexpr (SizedExchange<T>) {
    using Stream = SimSizedBitReader<std::size_t{T::kExchangeBits}>;
    if (bytes.size() != Stream::kBytes) return false;
    Stream in(bytes.template first<Stream::kBytes>());
    record.Serialize(in);
    exact = in.FinishedExactly();
  } else {
    SimBitStream in = SimBitStream::Reader(bytes);
    record.Serialize(in);
    exact = in.FinishedExactly();
  }
  if constexpr (requires(const T& t) { t.IsValid(); }) {
    return exact && record.IsValid();
  } else {
    return exact;
  }
}

// Writes `record`'s sized layout into `out` (where the writer's spare word fits), giving its length;
// false when the layout overruns its size.
template <class T>
[[nodiscard]] bool EncodeSized(T& record, std::span<std::uint8_t, SimSizedBitWriter<std::size_t{T::kExchangeBits}>::kWriterBytes> out,
                               std::size_t& length) noexcept {
  SimSizedBitWriter<std::size_t{T::kExchangeBits}> stream(out);
  record.Serialize(stream);
  length = (stream.BitPosition() + 7) / 8;
  return stream.Ok();
}

// Writes `record` into `out`, zero-filled past it; false (all zero) when it does not fit. Flattened
// as Decode.
template <class T>
[[gnu::flatten]] bool Encode(const std::byte* bytes, std::span<std::uint8_t> out,
                             std::size_t& length) noexcept {
  // A copy, as Serialize takes it by reference both ways; copied as a T (not as bytes), its fields are
  // read straight from `bytes` instead of through a copy on the stack.
  T record = RecordAt<T>(bytes);
  if constexpr (SizedExchange<T>) {
    constexpr std::size_t kWriterBytes = SimSizedBitWriter<std::size_t{T::kExchangeBits}>::kWriterBytes;
    bool ok = false;
    if (out.size() >= kWriterBytes) {  // a tick's input buffer: written in place
      ok = EncodeSized(record, out.template first<kWriterBytes>(), length);
    } else {
      std::array<std::uint8_t, kWriterBytes> room{};
      ok = EncodeSized(record, std::span(room), length) && length <= out.size();
      if (ok) std::memcpy(out.data(), room.data(), length);
    }
    // std::fill, not memset: an empty buffer's data() may be null.
    if (!ok) {
      std::fill(out.begin(), out.end(), std::uint8_t{0});
      return false;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(length), out.end(), std::uint8_t{0});
    return true;
  } else {
    SimBitStream stream = SimBitStream::Writer(out);
    record.Serialize(stream);
    length = stream.BytesUsed();
    return stream.Ok();
  }
}

template <class T>
void LimitRecord(std::byte* record) noexcept {
  if constexpr (LimitedInput<T>) T::Limit(RecordAt<T>(record));
}

template <class T, bool JoinData>
void StoreRecord(Frame& frame, int slot, const std::byte* record) noexcept {
  if constexpr (!JoinData && OwnStoredInput<T>) {
    T::Store(frame, slot, RecordAt<T>(record));
  } else {
    StoreCopy(frame, slot, record, sizeof(T), JoinData);
  }
}

}  // namespace detail

template <class T, bool JoinData>
[[nodiscard]] constexpr PlayerRecordFormat RecordFormatOf() noexcept {
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>);
  PlayerRecordFormat format;
  format.recordBytes = sizeof(T);
  format.decode = &detail::Decode<T>;
  format.encode = &detail::Encode<T>;
  if constexpr (!JoinData && detail::LimitedInput<T>) format.limit = &detail::LimitRecord<T>;
  format.store = &detail::StoreRecord<T, JoinData>;
  if constexpr (!JoinData && requires(Frame& f, std::uint32_t slots) { T::StoreNone(f, slots); }) {
    format.storeNone = [](Frame& frame, std::uint32_t slots) { T::StoreNone(frame, slots); };
    if constexpr (requires(Frame& f, std::uint32_t slots) { T::RenewNone(f, slots); }) {
      format.renewNone = [](Frame& frame, std::uint32_t slots) { T::RenewNone(frame, slots); };
    } else {
      format.renewNone = format.storeNone;
    }
  } else {
    format.storeNone = [](Frame& frame, std::uint32_t slots) {
      alignas(T) std::byte none[sizeof(T)]{};
      if constexpr (!JoinData) detail::LimitRecord<T>(none);
      for (; slots != 0; slots &= slots - 1) {
        detail::StoreRecord<T, JoinData>(frame, std::countr_zero(slots), none);
      }
    };
    // A copy of the same record again changes nothing; the game's own Store may (a button's ticks).
    if constexpr (!JoinData && detail::OwnStoredInput<T>) format.renewNone = format.storeNone;
  }
  return format;
}

// The per-tick input record of a game.
template <class T>
[[nodiscard]] constexpr PlayerRecordFormat InputFormatOf() noexcept {
  return RecordFormatOf<T, false>();
}
// The join-data record of a game.
template <class T>
[[nodiscard]] constexpr PlayerRecordFormat PlayerDataFormatOf() noexcept {
  return RecordFormatOf<T, true>();
}

}  // namespace simfw

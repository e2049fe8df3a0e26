#pragma once
// A bit stream for input, join data, commands and asset payloads. Values are written least
// significant byte first, and each byte is filled from its least significant bit; fields follow each
// other without alignment. One `Serialize` call reads or writes depending on the stream's direction,
// so a record describes its layout once.
//
// Reading past the end never touches memory outside the buffer: the stream records the failure,
// the value reads as zero, and every later read fails too. Writing past a fixed buffer fails the same
// way; a stream over a std::vector grows it instead (tools and fixtures, never in a tick).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimFixed.h"
#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector2.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/assets/AssetId.h"

namespace simfw {
namespace detail {

// Eight bytes as a little-endian number, whatever the host's byte order: one unaligned load.
[[nodiscard]] inline std::uint64_t LoadLittle64(const std::uint8_t* bytes) noexcept {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

inline void StoreLittle64(std::uint8_t* bytes, std::uint64_t value) noexcept {
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  std::memcpy(bytes, &value, sizeof value);
}

}  // namespace detail

class SimBitStream {
 public:
  [[nodiscard]] static SimBitStream Reader(std::span<const std::uint8_t> bytes) noexcept;
  [[nodiscard]] static SimBitStream Writer(std::span<std::uint8_t> buffer) noexcept;
  [[nodiscard]] static SimBitStream Writer(std::vector<std::uint8_t>& growable) noexcept;

  [[nodiscard]] bool Reading() const noexcept { return reading_; }
  [[nodiscard]] bool Writing() const noexcept { return !reading_; }
  // False once any read or write went past the end (or a check failed, see Fail).
  [[nodiscard]] bool Ok() const noexcept { return ok_; }
  // Marks the stream failed, e.g. when a value read is out of its range.
  void Fail() noexcept { ok_ = false; }

  // Bits read or written so far.
  [[nodiscard]] std::size_t BitPosition() const noexcept { return position_; }
  // Bytes holding the bits written so far (the last one zero-padded).
  [[nodiscard]] std::size_t BytesUsed() const noexcept { return (position_ + 7) / 8; }
  // Bits a reader has left.
  [[nodiscard]] std::size_t RemainingBits() const noexcept {
    return capacityBits_ > position_ ? capacityBits_ - position_ : 0;
  }
  // True when a reader consumed its whole buffer: no failure, fewer than 8 bits left, all of them zero.
  [[nodiscard]] bool FinishedExactly() const noexcept;

  // Low `bits` (0..64) of value.
  void SerializeBits(std::uint64_t& value, int bits) noexcept;

  void Serialize(bool& value) noexcept;  // 1 bit
  void Serialize(std::int32_t& value) noexcept;
  void Serialize(std::uint32_t& value) noexcept;
  void Serialize(std::int64_t& value) noexcept;
  void Serialize(std::uint64_t& value) noexcept;
  void Serialize(AssetId& value) noexcept { Serialize(value.value); }
  void Serialize(SimFixed& value) noexcept { Serialize(value.raw); }  // the 64-bit raw
  void Serialize(SimBool& value) noexcept { Serialize(value.value); }  // 32 bits
  void Serialize(SimVector2& value) noexcept {
    Serialize(value.x);
    Serialize(value.y);
  }
  void Serialize(SimVector3& value) noexcept {
    Serialize(value.x);
    Serialize(value.y);
    Serialize(value.z);
  }
  void Serialize(SimQuaternion& value) noexcept {
    Serialize(value.x);
    Serialize(value.y);
    Serialize(value.z);
    Serialize(value.w);
  }
  // A 32-bit enumeration, as its signed 32-bit value.
  template <class E>
    requires std::is_enum_v<E> && (sizeof(E) == 4)
  void Serialize(E& value) noexcept {
    auto raw = static_cast<std::int32_t>(value);
    Serialize(raw);
    value = static_cast<E>(raw);
  }
  // Bytes one by one (8 bits each).
  void SerializeBytes(std::span<std::uint8_t> bytes) noexcept;
  // A reader moves past bits without reading them.
  void SkipBits(std::size_t bits) noexcept {
    if (Reserve(bits)) position_ += bits;
  }

 private:
  SimBitStream(std::uint8_t* data, std::size_t capacityBytes, std::vector<std::uint8_t>* growable, bool reading) noexcept
      : data_(data), capacityBits_(capacityBytes * 8), growable_(growable), reading_(reading) {}
  bool Reserve(std::size_t bits) noexcept;

  std::uint8_t* data_;
  std::size_t capacityBits_;
  std::vector<std::uint8_t>* growable_;
  std::size_t position_ = 0;
  bool reading_;
  bool ok_ = true;
};

}  // namespace simfw

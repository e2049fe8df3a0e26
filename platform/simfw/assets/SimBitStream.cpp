/*
 * Packs values into a byte buffer and unpacks them at any bit position. The integer and bool
 * overloads widen to 64 bits and go through SerializeBits, which asks Reserve for room and moves
 * position_ only if it gets it. Once ok_ is false, Reserve refuses everything, so callers may
 * check once after a run of fields.
 */
#include "platform/simfw/assets/SimBitStream.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace simfw {

SimBitStream SimBitStream::Reader(std::span<const std::uint8_t> bytes) noexcept {
  // The reader never writes through data_.
  return SimBitStream(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), nullptr, true);
}

SimBitStream SimBitStream::Writer(std::span<std::uint8_t> buffer) noexcept {
  // Writes only OR their bits in, so old contents would mix with values and padding.
  std::memset(buffer.data(), 0, buffer.size());
  return SimBitStream(buffer.data(), buffer.size(), nullptr, false);
}

SimBitStream SimBitStream::Writer(std::vector<std::uint8_t>& growable) noexcept {
  growable.clear();
  return SimBitStream(growable.data(), 0, &growable, false);
}

// Makes room without moving position_.
bool SimBitStream::Reserve(std::size_t bits) noexcept {
  if (!ok_) return false;
  if (position_ + bits <= capacityBits_) return true;
  if (growable_ != nullptr) {
    // At position 13, 10 more bits need (23 + 7) / 8 = 3 bytes. Resizing may move the storage, so
    // data_ is fetched again; the new bytes are zero, as writing requires.
    growable_->resize((position_ + bits + 7) / 8, 0);  // the vector always ends at the last byte used
    data_ = growable_->data();
    capacityBits_ = growable_->size() * 8;
    return true;
  }
  ok_ = false;
  return false;
}

void SimBitStream::SerializeBits(std::uint64_t& value, int bits) noexcept {
  assert(bits >= 0 && bits <= 64);
  const auto count = static_cast<std::size_t>(bits);
  if (!Reserve(count)) {
    if (reading_) value = 0;
    return;
  }
  const std::size_t first = position_ / 8;
  const auto shift = static_cast<unsigned>(position_ % 8);
  // Shifting by 64 is undefined, hence the separate case for a full word.
  const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  // A value spans at most nine bytes; with nine bytes of buffer from its first, it moves as one
  // word and a spill byte. Near the end of the buffer, byte by byte.
  if (first + 9 <= capacityBits_ / 8) {
    // At shift 5 a 64-bit value ends at bit 69, leaving 5 bits for the ninth byte. Spilling
    // implies a shift of at least 1, so 64 - shift stays below 64.
    const bool spills = shift + count > 64;
    if (reading_) {
      std::uint64_t result = detail::LoadLittle64(data_ + first) >> shift;
      if (spills) result |= std::uint64_t{data_[first + 8]} << (64 - shift);
      value = result & mask;
    } else {
      const std::uint64_t masked = value & mask;
      detail::StoreLittle64(data_ + first, detail::LoadLittle64(data_ + first) | (masked << shift));
      if (spills) data_[first + 8] = static_cast<std::uint8_t>(data_[first + 8] | (masked >> (64 - shift)));
    }
    position_ += count;
    return;
  }
  if (reading_) {
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < count;) {
      const std::size_t bit = position_ + i;
      // Up to the end of the byte or of the value, whichever is nearer: 10 bits from position 13
      // go as 3, then 7.
      const std::size_t take = std::min<std::size_t>(8 - bit % 8, count - i);
      const std::uint64_t chunk = (data_[bit / 8] >> (bit % 8)) & ((1U << take) - 1U);
      result |= chunk << i;
      i += take;
    }
    value = result;
  } else {
    const std::uint64_t masked = value & mask;
    for (std::size_t i = 0; i < count;) {
      const std::size_t bit = position_ + i;
      const std::size_t take = std::min<std::size_t>(8 - bit % 8, count - i);
      const auto chunk = static_cast<std::uint8_t>((masked >> i) & ((1U << take) - 1U));
      data_[bit / 8] = static_cast<std::uint8_t>(data_[bit / 8] | (chunk << (bit % 8)));
      i += take;
    }
  }
  position_ += count;
}

void SimBitStream::Serialize(bool& value) noexcept {
  std::uint64_t bit = value ? 1 : 0;
  SerializeBits(bit, 1);
  // When writing, SerializeBits leaves its argument alone, so this stores the same value back.
  value = bit != 0;
}

void SimBitStream::Serialize(std::int32_t& value) noexcept {
  // The step through uint32_t avoids sign extension: -1 travels as 0xFFFFFFFF.
  std::uint64_t raw = static_cast<std::uint32_t>(value);
  SerializeBits(raw, 32);
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
}

void SimBitStream::Serialize(std::uint32_t& value) noexcept {
  std::uint64_t raw = value;
  SerializeBits(raw, 32);
  value = static_cast<std::uint32_t>(raw);
}

void SimBitStream::Serialize(std::int64_t& value) noexcept {
  std::uint64_t raw = static_cast<std::uint64_t>(value);
  SerializeBits(raw, 64);
  value = static_cast<std::int64_t>(raw);
}

void SimBitStream::Serialize(std::uint64_t& value) noexcept { SerializeBits(value, 64); }

void SimBitStream::SerializeBytes(std::span<std::uint8_t> bytes) noexcept {
  // If Reserve fails here, the loop below still runs and each read yields zero, so the caller's
  // bytes are cleared.
  if (position_ % 8 == 0 && Reserve(bytes.size() * 8)) {
    // Byte-aligned: a plain copy.
    if (reading_) {
      std::memcpy(bytes.data(), data_ + position_ / 8, bytes.size());
    } else {
      std::memcpy(data_ + position_ / 8, bytes.data(), bytes.size());
    }
    position_ += bytes.size() * 8;
    return;
  }
  for (std::uint8_t& byte : bytes) {
    std::uint64_t raw = byte;
    SerializeBits(raw, 8);
    byte = static_cast<std::uint8_t>(raw);
  }
}

// A record of 13 bits in 2 bytes leaves 3 bits, which must be zero. A writer gets false.
bool SimBitStream::FinishedExactly() const noexcept {
  if (!ok_ || !reading_ || capacityBits_ < position_ || capacityBits_ - position_ >= 8) return false;
  for (std::size_t bit = position_; bit < capacityBits_; ++bit) {
    if ((data_[bit / 8] >> (bit % 8)) & 1U) return false;
  }
  return true;
}

}  // namespace simfw

#pragma once
// SimBitStream's bit layout for a record whose exchanged size is known when compiled (the per-tick
// input): a reader takes every value as one unaligned word (and a spill byte) straight from the
// caller's bytes, a writer gathers whole words and stores them straight into the caller's bytes,
// neither checking for the end of a buffer; its direction is part of its type. A record's Serialize
// inlined over it folds every position into a constant: a handful of loads and stores.
//
// It has the part of SimBitStream's interface such a record uses: SerializeBits, Serialize(bool&),
// Reading, Writing, Ok, BitPosition. Going past kBits fails the stream as SimBitStream fails at its
// end (the value reads as zero, every later call fails too).
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {

template <std::size_t kBits, bool kReading>
class SimSizedBitStream {
 public:
  static constexpr std::size_t kBytes = (kBits + 7) / 8;
  // What a writer's bytes hold: the layout's bytes and a spare word that its last store may reach.
  static constexpr std::size_t kWriterBytes = kBytes + 8;

  // Writes into `out` (which outlives the writer) whole words from its start: what the layout reaches
  // of its first kBytes is written whatever it held (the padding bits zero), the spare word may be
  // overwritten, the rest is left as it was.
  explicit SimSizedBitStream(std::span<std::uint8_t, kWriterBytes> out) noexcept
    requires(!kReading)
      : bytes_(out.data()) {}
  // Reads `bytes` in place: they outlive the reader.
  explicit SimSizedBitStream(std::span<const std::uint8_t, kBytes> bytes) noexcept
    requires kReading
      : bytes_(bytes.data()) {}

  [[nodiscard]] static constexpr bool Reading() noexcept { return kReading; }
  [[nodiscard]] static constexpr bool Writing() noexcept { return !kReading; }
  [[nodiscard]] bool Ok() const noexcept { return ok_; }
  [[nodiscard]] std::size_t BitPosition() const noexcept { return position_; }
  // A reader read the whole layout and the padding bits after it are zero.
  [[nodiscard]] bool FinishedExactly() const noexcept
    requires kReading
  {
    return ok_ && position_ == kBits && (kBits % 8 == 0 || (bytes_[kBytes - 1] >> (kBits % 8)) == 0);
  }
  // A writer's layout bytes (the padding bits zero), once the layout is written.
  [[nodiscard]] std::span<const std::uint8_t, kBytes> Bytes() const noexcept
    requires(!kReading)
  {
    return std::span<const std::uint8_t, kBytes>(bytes_, kBytes);
  }

  // Low `bits` (0..64) of value.
  void SerializeBits(std::uint64_t& value, int bits) noexcept {
    assert(bits >= 0 && bits <= 64);
    const auto count = static_cast<std::size_t>(bits);
    if (!ok_ || position_ + count > kBits) {
      ok_ = false;
      if constexpr (kReading) value = 0;
      return;
    }
    const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    if constexpr (kReading) {
      const std::size_t first = position_ / 8;
      const auto shift = static_cast<unsigned>(position_ % 8);
      std::uint64_t result = WordAt(first) >> shift;
      // A value reaching a ninth byte ends inside the record, so that byte is there.
      if (shift + count > 64) result |= std::uint64_t{bytes_[first + 8]} << (64 - shift);
      value = result & mask;
    } else {
      // Whole 64-bit words are gathered in a register and stored, never read back: no store of
      // one value waits on the store of the one before.
      const std::uint64_t masked = value & mask;
      const auto offset = static_cast<unsigned>(position_ % 64);
      std::uint8_t* word = bytes_ + position_ / 64 * 8;
      word_ |= masked << offset;
      detail::StoreLittle64(word, word_);
      if (kBits >= 64 && offset + count >= 64) {  // (a shorter stream never fills a word)
        word_ = offset == 0 ? 0 : masked >> (64 - offset);
        detail::StoreLittle64(word + 8, word_);
      }
    }
    position_ += count;
  }
  void Serialize(bool& value) noexcept {
    std::uint64_t bit = value ? 1 : 0;
    SerializeBits(bit, 1);
    value = bit != 0;
  }

 private:
  // The eight bytes from `first` as a little-endian word, those past the record as zero: near its
  // end, its last eight bytes shifted.
  [[nodiscard]] std::uint64_t WordAt(std::size_t first) const noexcept
    requires kReading
  {
    if (first >= kBytes) return 0;
    if constexpr (kBytes >= 8) {
      if (first + 8 <= kBytes) return detail::LoadLittle64(bytes_ + first);
      return detail::LoadLittle64(bytes_ + kBytes - 8) >> (8 * (first + 8 - kBytes));
    } else {
      std::uint64_t word = 0;
      for (std::size_t i = first; i < kBytes; ++i) word |= std::uint64_t{bytes_[i]} << (8 * (i - first));
      return word;
    }
  }

  // The caller's bytes.
  std::conditional_t<kReading, const std::uint8_t*, std::uint8_t*> bytes_ = nullptr;
  std::size_t position_ = 0;
  std::uint64_t word_ = 0;  // a writer's word at position_ / 64, as written so far
  bool ok_ = true;
};

template <std::size_t kBits>
using SimSizedBitReader = SimSizedBitStream<kBits, true>;
template <std::size_t kBits>
using SimSizedBitWriter = SimSizedBitStream<kBits, false>;

}  // namespace simfw

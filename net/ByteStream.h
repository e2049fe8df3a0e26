#pragma once
// In-memory byte stream with one read/write position, and the typed little-endian reads and writes
// that both of the client's stream flavours share (BufferMemoryStream, MemoryStreamTool).
//
// Contract: every read and write starts at Position() and advances it. A typed read that would pass
// the end returns nullopt and leaves the position where it was; it never reads out of bounds. A write
// that cannot be done whole (past the end of a fixed stream, a counted block of 65536 bytes or more)
// returns false and leaves the stream unchanged. Not thread-safe: one owner at a time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/Bytes.h"

namespace Corvane {

class ByteStream {
 public:
  // Empty and growable; owns its bytes.
  ByteStream() = default;
  // Over the caller's array, which is neither copied nor grown; the caller keeps it alive. Its length
  // starts as the array's size.
  explicit ByteStream(std::span<std::uint8_t> fixed) noexcept;

  [[nodiscard]] std::size_t Position() const noexcept { return position_; }
  // May lie past the end: reads there fail, a write there fills the gap with zero bytes.
  void SetPosition(std::size_t position) noexcept { position_ = position; }
  [[nodiscard]] std::size_t Length() const noexcept { return length_; }
  // Truncates or zero-extends; false when a fixed stream would have to grow.
  [[nodiscard]] bool SetLength(std::size_t length);

  // Raw copy of up to out.size() bytes; returns how many were copied (0 at or past the end).
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> out) noexcept;
  [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes);

  // The whole contents (not only what follows the position); valid until the next write.
  [[nodiscard]] std::span<const std::uint8_t> Contents() const noexcept;
  [[nodiscard]] Bytes ToArray() const;

  [[nodiscard]] std::optional<std::int16_t> ReadShort() noexcept { return ReadLittle<std::int16_t>(); }
  [[nodiscard]] std::optional<std::uint16_t> ReadUShort() noexcept { return ReadLittle<std::uint16_t>(); }
  [[nodiscard]] std::optional<std::uint32_t> ReadUInt() noexcept { return ReadLittle<std::uint32_t>(); }
  [[nodiscard]] std::optional<std::int64_t> ReadLong() noexcept { return ReadLittle<std::int64_t>(); }
  [[nodiscard]] std::optional<float> ReadFloat() noexcept { return ReadLittle<float>(); }
  [[nodiscard]] std::optional<double> ReadDouble() noexcept { return ReadLittle<double>(); }
  // True only for the byte 1.
  [[nodiscard]] std::optional<bool> ReadBool() noexcept;
  // Unsigned 16-bit byte count, then that many UTF-8 bytes (not validated).
  [[nodiscard]] std::optional<std::string> ReadUTF8String();

  [[nodiscard]] bool WriteShort(std::int16_t v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteUShort(std::uint16_t v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteUInt(std::uint32_t v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteLong(std::int64_t v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteFloat(float v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteDouble(double v) { return WriteLittle(v); }
  [[nodiscard]] bool WriteBool(bool v) { return WriteLittle<std::uint8_t>(v ? 1 : 0); }

 protected:
  // Little-endian fixed-width value of any arithmetic type.
  template <class T>
  [[nodiscard]] std::optional<T> ReadLittle() noexcept;
  template <class T>
  [[nodiscard]] bool WriteLittle(T value);
  // Unsigned 16-bit count + bytes. A block of 65536 bytes or more is refused and tooLong logged.
  [[nodiscard]] bool WriteCounted(std::span<const std::uint8_t> bytes, std::string_view tooLong);
  [[nodiscard]] std::optional<Bytes> ReadCounted();

 private:
  [[nodiscard]] std::uint8_t* Data() noexcept;
  [[nodiscard]] const std::uint8_t* Data() const noexcept;
  // Makes room for [position_, position_ + count); false when a fixed stream is too small.
  [[nodiscard]] bool Reserve(std::size_t count);

  Bytes owned_;
  std::span<std::uint8_t> fixed_;
  bool growable_ = true;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
};

template <class T>
std::optional<T> ByteStream::ReadLittle() noexcept {
  static_assert(std::is_arithmetic_v<T>);
  if (position_ > length_ || length_ - position_ < sizeof(T)) {
    return std::nullopt;
  }
  std::array<std::uint8_t, sizeof(T)> bytes{};
  std::memcpy(bytes.data(), Data() + position_, sizeof(T));
  position_ += sizeof(T);
  if constexpr (std::endian::native == std::endian::big) {
    std::reverse(bytes.begin(), bytes.end());
  }
  return std::bit_cast<T>(bytes);
}

template <class T>
bool ByteStream::WriteLittle(T value) {
  static_assert(std::is_arithmetic_v<T>);
  auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
  if constexpr (std::endian::native == std::endian::big) {
    std::reverse(bytes.begin(), bytes.end());
  }
  return Write(bytes);
}

}  // namespace Corvane

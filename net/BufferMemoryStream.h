#pragma once
// Byte stream of the network traffic: frame headers (4-byte big-endian length) and the byte payloads
// of the frame-sync path. Numbers are little-endian unless ReadInt/WriteInt are asked for network order.
// The reading and failure contract is ByteStream's.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "net/ByteStream.h"

namespace Corvane {

class BufferMemoryStream : public ByteStream {
 public:
  using ByteStream::ByteStream;

  // Widths in bytes of the matching reads and writes.
  static constexpr int ByteLength = 1;
  static constexpr int ShortLength = 2;
  static constexpr int UShortLength = 2;
  static constexpr int IntLength = 4;
  static constexpr int UIntLength = 4;
  static constexpr int LongLength = 8;
  static constexpr int ULongLength = 8;
  static constexpr int FloatLength = 4;
  static constexpr int DoubleLength = 8;
  static constexpr int BoolLength = 1;

  // Signed 32-bit; big-endian (network order) when isBig.
  [[nodiscard]] std::optional<std::int32_t> ReadInt(bool isBig) noexcept;
  [[nodiscard]] bool WriteInt(std::int32_t value, bool isBig);
  [[nodiscard]] std::optional<std::uint64_t> ReadULong() noexcept { return ReadLittle<std::uint64_t>(); }
  [[nodiscard]] bool WriteULong(std::uint64_t value) { return WriteLittle(value); }

  // Unsigned 16-bit count + bytes; 65536 bytes or more are refused ("字符串超出范围").
  [[nodiscard]] bool WriteUTF8String(std::string_view text);
  [[nodiscard]] bool WriteBytes(std::span<const std::uint8_t> bytes);
  [[nodiscard]] std::optional<Bytes> ReadBytes() { return ReadCounted(); }
};

}  // namespace Corvane

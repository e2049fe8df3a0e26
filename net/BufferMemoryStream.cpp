/*
 * Adds optional network byte order for 32-bit integers, and the counted text and byte writes, on
 * top of ByteStream's little-endian primitives.
 */
#include "net/BufferMemoryStream.h"

#include "net/Endian.h"

namespace Corvane {

namespace {
constexpr std::string_view kTooLong = "字符串超出范围";
}

std::optional<std::int32_t> BufferMemoryStream::ReadInt(bool isBig) noexcept {
  const auto value = ReadLittle<std::int32_t>();
  if (!value || !isBig) {
    return value;
  }
  // The bytes were read as little-endian, so 00 00 00 05 arrives as 0x05000000 and becomes 5 here.
  return Endian::IntNetworkToHostOrder(*value);
}

bool BufferMemoryStream::WriteInt(std::int32_t value, bool isBig) {
  if (!isBig) {
    return WriteLittle(value);
  }
  return Write(Endian::IntHostToNetworkOrderBytes(value));
}

bool BufferMemoryStream::WriteUTF8String(std::string_view text) {
  return WriteCounted({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, kTooLong);
}

bool BufferMemoryStream::WriteBytes(std::span<const std::uint8_t> bytes) { return WriteCounted(bytes, kTooLong); }

}  // namespace Corvane

#pragma once
// Byte stream of the config-table reader: every number little-endian. The reading and failure
// contract is ByteStream's.
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/ByteStream.h"

namespace Corvane {

class MemoryStreamTool : public ByteStream {
 public:
  using ByteStream::ByteStream;
  using ByteStream::WriteUInt;

  [[nodiscard]] std::optional<std::int32_t> ReadInt() noexcept { return ReadLittle<std::int32_t>(); }
  [[nodiscard]] bool WriteInt(std::int32_t value) { return WriteLittle(value); }
  // The unsigned 64-bit pair carries these names in this stream.
  [[nodiscard]] std::optional<std::uint64_t> ReadUIong() noexcept { return ReadLittle<std::uint64_t>(); }
  [[nodiscard]] bool WriteUInt(std::uint64_t value) { return WriteLittle(value); }

  // Unsigned 16-bit count + UTF-8 bytes; 65536 bytes or more are refused.
  [[nodiscard]] bool WriteUTF8String(std::string_view text);
};

}  // namespace Corvane

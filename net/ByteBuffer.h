#pragma once
// The scripts' typed byte buffer of the script socket path. A buffer is built either for writing
// (empty, growing) or for reading (over a copy of given bytes, from position 0). Numbers are
// little-endian except floats and doubles, which are stored big-endian. Texts carry an unsigned
// 16-bit byte count, byte arrays a signed 32-bit count.
//
// Failures are values: a read past the end (or on a writing buffer) gives nullopt and leaves the
// position; a write on a reading buffer, a text of 65536 bytes or more, or a write after Close()
// gives false. Not thread-safe: one owner at a time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/Bytes.h"
#include "net/MemoryStreamTool.h"

namespace Corvane {

class ByteBuffer {
 public:
  // A writing buffer over an empty stream.
  ByteBuffer() = default;
  // A reading buffer over a copy of `bytes`; a missing array (nullopt) makes a writing buffer.
  explicit ByteBuffer(std::optional<std::span<const std::uint8_t>> bytes);

  [[nodiscard]] bool IsReading() const noexcept { return m_Reading; }

  [[nodiscard]] bool WriteByte(std::uint8_t v);
  [[nodiscard]] bool WriteBool(bool v);
  [[nodiscard]] bool WriteShort(std::int16_t v);
  [[nodiscard]] bool WriteInt(std::int32_t v);
  [[nodiscard]] bool WriteLong(std::int64_t v);
  [[nodiscard]] bool WriteFloat(float v);
  [[nodiscard]] bool WriteDouble(double v);
  [[nodiscard]] bool WriteString(std::string_view v);
  [[nodiscard]] bool WriteBytes(std::span<const std::uint8_t> v);
  // The bytes of another script buffer value, framed like WriteBytes.
  [[nodiscard]] bool WriteBuffer(std::span<const std::uint8_t> v) { return WriteBytes(v); }

  [[nodiscard]] std::optional<std::uint8_t> ReadByte();
  // True only for the byte 1.
  [[nodiscard]] std::optional<bool> ReadBool();
  [[nodiscard]] std::optional<std::int16_t> ReadShort();
  [[nodiscard]] std::optional<std::int32_t> ReadInt();
  [[nodiscard]] std::optional<std::int64_t> ReadLong();
  [[nodiscard]] std::optional<float> ReadFloat();
  [[nodiscard]] std::optional<double> ReadDouble();
  [[nodiscard]] std::optional<std::string> ReadString();
  // A negative count, or one beyond the bytes left, fails.
  [[nodiscard]] std::optional<Bytes> ReadBytes();
  [[nodiscard]] std::optional<Bytes> ReadBuffer() { return ReadBytes(); }

  // A copy of every byte of the stream.
  [[nodiscard]] Bytes ToBytes() const { return m_Stream.ToArray(); }
  // A copy of the bytes a reader has not taken yet; none for a writing or closed buffer.
  [[nodiscard]] Bytes Unread() const;
  void Flush() noexcept {}
  // A new reading buffer over a copy of this buffer's bytes.
  [[nodiscard]] ByteBuffer CopyToReader() const;
  // Logs the stream's length (at error level, where the scripts' diagnostics are read).
  void GetLength() const;
  // Drops the bytes; every later read and write fails.
  void Close() noexcept;

 private:
  [[nodiscard]] bool CanWrite() const noexcept { return !m_Reading && !m_Closed; }
  [[nodiscard]] bool CanRead() const noexcept { return m_Reading && !m_Closed; }

  MemoryStreamTool m_Stream;
  bool m_Reading = false;
  bool m_Closed = false;
};

}  // namespace Corvane

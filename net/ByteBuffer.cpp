/*
 * Wraps one memory stream as a typed buffer that works in a single direction, fixed at
 * construction by whether bytes were given. Reads and writes check that direction and the closed
 * flag first, then leave the encoding to the stream; floats, doubles and byte arrays get their own
 * layout here. The bytes carry no type tags, so values must be read in the order and with the
 * types they were written.
 */
#include "net/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>

#include <spdlog/spdlog.h>

#include "net/Endian.h"

namespace Corvane {

// An empty span still counts as given and makes a reader with nothing to read.
ByteBuffer::ByteBuffer(std::optional<std::span<const std::uint8_t>> bytes) : m_Reading(bytes.has_value()) {
  if (bytes) {
    (void)m_Stream.Write(*bytes);  // a growable stream takes any size
    // Writing left the position at the end, where the first read would find nothing.
    m_Stream.SetPosition(0);
  }
}

bool ByteBuffer::WriteByte(std::uint8_t v) { return CanWrite() && m_Stream.Write(std::span(&v, 1)); }
bool ByteBuffer::WriteBool(bool v) { return CanWrite() && m_Stream.WriteBool(v); }
bool ByteBuffer::WriteShort(std::int16_t v) { return CanWrite() && m_Stream.WriteShort(v); }
bool ByteBuffer::WriteInt(std::int32_t v) { return CanWrite() && m_Stream.WriteInt(v); }
bool ByteBuffer::WriteLong(std::int64_t v) { return CanWrite() && m_Stream.WriteLong(v); }
// Big-endian on the wire: the little-endian bytes of the byte-swapped bits.
bool ByteBuffer::WriteFloat(float v) {
  // 1.0f has the bits 0x3F800000; swapped to 0x0000803F and written little-endian, they go out as
  // 3F 80 00 00.
  return CanWrite() && m_Stream.WriteUInt(Endian::Swap(std::bit_cast<std::uint32_t>(v)));
}
bool ByteBuffer::WriteDouble(double v) {
  return CanWrite() && m_Stream.WriteUInt(Endian::Swap(std::bit_cast<std::uint64_t>(v)));
}
bool ByteBuffer::WriteString(std::string_view v) { return CanWrite() && m_Stream.WriteUTF8String(v); }
bool ByteBuffer::WriteBytes(std::span<const std::uint8_t> v) {
  // The count is stored as a signed 32-bit value, so a larger size would not survive the cast
  // below.
  if (!CanWrite() || v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  return m_Stream.WriteInt(static_cast<std::int32_t>(v.size())) && m_Stream.Write(v);
}

std::optional<std::uint8_t> ByteBuffer::ReadByte() {
  std::uint8_t v = 0;
  if (!CanRead() || m_Stream.Read(std::span(&v, 1)) != 1) return std::nullopt;
  return v;
}
std::optional<bool> ByteBuffer::ReadBool() { return CanRead() ? m_Stream.ReadBool() : std::nullopt; }
std::optional<std::int16_t> ByteBuffer::ReadShort() { return CanRead() ? m_Stream.ReadShort() : std::nullopt; }
std::optional<std::int32_t> ByteBuffer::ReadInt() { return CanRead() ? m_Stream.ReadInt() : std::nullopt; }
std::optional<std::int64_t> ByteBuffer::ReadLong() { return CanRead() ? m_Stream.ReadLong() : std::nullopt; }
std::optional<float> ByteBuffer::ReadFloat() {
  const auto bits = CanRead() ? m_Stream.ReadUInt() : std::nullopt;
  if (!bits) return std::nullopt;
  return std::bit_cast<float>(Endian::Swap(*bits));
}
std::optional<double> ByteBuffer::ReadDouble() {
  const auto bits = CanRead() ? m_Stream.ReadUIong() : std::nullopt;
  if (!bits) return std::nullopt;
  return std::bit_cast<double>(Endian::Swap(*bits));
}
std::optional<std::string> ByteBuffer::ReadString() { return CanRead() ? m_Stream.ReadUTF8String() : std::nullopt; }
std::optional<Bytes> ByteBuffer::ReadBytes() {
  if (!CanRead()) return std::nullopt;
  const std::size_t start = m_Stream.Position();
  const auto count = m_Stream.ReadInt();
  // Checked before the allocation, so a bad count cannot ask for a huge array. With 10 announced
  // and 6 bytes left, the position goes back to before the count.
  if (!count || *count < 0 || static_cast<std::size_t>(*count) > m_Stream.Length() - m_Stream.Position()) {
    m_Stream.SetPosition(start);
    return std::nullopt;
  }
  Bytes out(static_cast<std::size_t>(*count));
  (void)m_Stream.Read(out);
  return out;
}

Bytes ByteBuffer::Unread() const {
  if (!CanRead()) return {};
  const auto contents = m_Stream.Contents();
  // Clamped so that a position past the end gives an empty copy instead of an invalid range.
  const std::size_t from = std::min(m_Stream.Position(), contents.size());
  return Bytes(contents.begin() + static_cast<std::ptrdiff_t>(from), contents.end());
}

ByteBuffer ByteBuffer::CopyToReader() const {
  // Takes the whole stream, so a copy of a half-read buffer starts again from the first byte.
  const Bytes bytes = ToBytes();
  return ByteBuffer(std::span<const std::uint8_t>(bytes));
}

void ByteBuffer::GetLength() const { spdlog::error("{}", m_Stream.Length()); }

void ByteBuffer::Close() noexcept {
  m_Closed = true;
  (void)m_Stream.SetLength(0);
}

}  // namespace Corvane

// The scripts' byte buffer reading arbitrary bytes: the first bytes pick the reads, the rest is the
// buffer. Whatever reads, written back with the matching write, gives back the bytes it was read
// from (a bool reads only the byte 1 as true), so no read skips, repeats or garbles a byte, and a
// failed read takes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "net/ByteBuffer.h"

namespace {

using Corvane::ByteBuffer;

// Reads one value from `in` and, when it reads, writes it to `out` with the matching write.
template <class Value, class Param>
void Echo(ByteBuffer& in, ByteBuffer& out, std::optional<Value> (ByteBuffer::*read)(),
          bool (ByteBuffer::*write)(Param)) {
  if (const auto value = (in.*read)()) {
    if (!(out.*write)(*value)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t opCount = data[0] % 32;
  if (size < 1 + opCount) return 0;
  const std::span<const std::uint8_t> ops(data + 1, opCount);
  const std::span<const std::uint8_t> bytes(data + 1 + opCount, size - 1 - opCount);

  ByteBuffer in(bytes);
  ByteBuffer out;
  Corvane::Bytes expected;  // what `out` must hold: the bytes read so far, bools as 0 or 1
  for (const std::uint8_t op : ops) {
    const std::size_t before = out.ToBytes().size();
    switch (op % 9) {
      case 0: Echo(in, out, &ByteBuffer::ReadByte, &ByteBuffer::WriteByte); break;
      case 1: Echo(in, out, &ByteBuffer::ReadBool, &ByteBuffer::WriteBool); break;
      case 2: Echo(in, out, &ByteBuffer::ReadShort, &ByteBuffer::WriteShort); break;
      case 3: Echo(in, out, &ByteBuffer::ReadInt, &ByteBuffer::WriteInt); break;
      case 4: Echo(in, out, &ByteBuffer::ReadLong, &ByteBuffer::WriteLong); break;
      case 5: Echo(in, out, &ByteBuffer::ReadFloat, &ByteBuffer::WriteFloat); break;
      case 6: Echo(in, out, &ByteBuffer::ReadDouble, &ByteBuffer::WriteDouble); break;
      case 7: Echo(in, out, &ByteBuffer::ReadString, &ByteBuffer::WriteString); break;
      default: Echo(in, out, &ByteBuffer::ReadBytes, &ByteBuffer::WriteBytes); break;
    }
    const std::size_t written = out.ToBytes().size() - before;
    const std::size_t from = expected.size();
    if (from + written > bytes.size()) std::abort();
    expected.insert(expected.end(), bytes.begin() + from, bytes.begin() + from + written);
    if (op % 9 == 1 && written == 1) expected.back() = expected.back() == 1 ? 1 : 0;
  }
  if (out.ToBytes() != expected) std::abort();
  return 0;
}

// Typed reads driven by the input: the first bytes pick the reads, the rest is the stream. Reads never
// go out of bounds, a failed read leaves the position alone, and the position never passes the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/BufferMemoryStream.h"
#include "net/MemoryStreamTool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::size_t opCount = data[0] % 32;
  if (size < 1 + opCount) {
    return 0;
  }
  const std::span<const std::uint8_t> ops(data + 1, opCount);
  // A copy, so the stream over a fixed array sees exactly the bytes and nothing behind them.
  std::vector<std::uint8_t> bytes(data + 1 + opCount, data + size);
  Corvane::BufferMemoryStream buffer(bytes);
  Corvane::MemoryStreamTool tool(bytes);
  for (const std::uint8_t op : ops) {
    const std::size_t before = buffer.Position();
    bool ok = false;
    switch (op % 14) {
      case 0: ok = buffer.ReadShort().has_value(); break;
      case 1: ok = buffer.ReadUShort().has_value(); break;
      case 2: ok = buffer.ReadInt(true).has_value(); break;
      case 3: ok = buffer.ReadInt(false).has_value(); break;
      case 4: ok = buffer.ReadUInt().has_value(); break;
      case 5: ok = buffer.ReadLong().has_value(); break;
      case 6: ok = buffer.ReadULong().has_value(); break;
      case 7: ok = buffer.ReadFloat().has_value(); break;
      case 8: ok = buffer.ReadDouble().has_value(); break;
      case 9: ok = buffer.ReadBool().has_value(); break;
      case 10: ok = buffer.ReadUTF8String().has_value(); break;
      case 11: ok = buffer.ReadBytes().has_value(); break;
      case 12: {
        const std::size_t toolBefore = tool.Position();
        const bool read = tool.ReadInt().has_value();
        if (read ? tool.Position() != toolBefore + 4 : tool.Position() != toolBefore) {
          std::abort();
        }
        continue;
      }
      default: buffer.SetPosition(op); continue;
    }
    if (!ok && buffer.Position() != before) {
      std::abort();
    }
    if (ok && buffer.Position() > buffer.Length()) {
      std::abort();
    }
  }
  return 0;
}

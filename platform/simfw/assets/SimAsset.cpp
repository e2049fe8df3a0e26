/*
 * Moves a string through a bit stream in either direction.
 */
#include "platform/simfw/assets/SimAsset.h"

namespace simfw {

void SerializeString(SimBitStream& stream, std::string& text) {
  std::uint64_t length = text.size();
  if (stream.Writing() && length > 0xFFFF) {
    stream.Fail();
    return;
  }
  stream.SerializeBits(length, 16);
  if (stream.Reading()) {
    // Checked before resizing: a length of 3 with 16 bits left fails and leaves the text empty.
    if (!stream.Ok() || length * 8 > stream.RemainingBits()) {
      stream.Fail();
      text.clear();
      return;
    }
    text.resize(length);
  }
  stream.SerializeBytes(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
}

}  // namespace simfw

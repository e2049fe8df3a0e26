/*
 * Reads or writes a map as an entity count followed by each entity's component list. With 1000
 * bits left, a count above 31 is refused before the resize can allocate for it.
 */
#include "platform/simfw/frame/EntityTemplate.h"

namespace simfw {

void SimMap::Serialize(SimBitStream& stream, const AssetTypes& types) {
  auto count = static_cast<std::uint32_t>(entities.size());
  stream.Serialize(count);
  if (stream.Reading()) {
    // Every entity takes at least its 32-bit component count.
    if (!stream.Ok() || std::uint64_t{count} * 32 > stream.RemainingBits()) {
      stream.Fail();
      return;
    }
    entities.clear();
    entities.resize(count);
  }
  for (ComponentTemplateList& entity : entities) {
    if (!stream.Ok()) return;
    entity.Serialize(stream, types);
  }
}

}  // namespace simfw

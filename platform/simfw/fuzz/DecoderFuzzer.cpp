// Feeds arbitrary bytes to the decoders of outside data: the input record, the join-data record, the
// command stream, an asset file image, and a whole tick whose slots carry the bytes. Nothing may crash or read out of
// bounds; malformed data must come back rejected.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/TickSimulator.h"
#include "platform/simfw/testing/ToyGame.h"

using namespace simfw;
using namespace simfw::toy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ToyMatch* target = new ToyMatch(4);
  const std::span<const std::uint8_t> bytes(data, size);
  alignas(16) std::byte record[64];
  target->definition->input.decode(bytes, record);
  target->definition->playerData.decode(bytes, record);
  (void)target->definition->commands.Decode(0, bytes);
  AssetDatabase database;
  LoadAssets(bytes, target->assets.types, database);

  if (size > kMaxInputBytes) return 0;
  TickInput input;
  input.tick = target->frame.Tick() + 1;
  for (int slot = 0; slot < 4; ++slot) {
    SlotTickData& s = input.slots[slot];
    s.flags = static_cast<std::uint8_t>(size > 0 ? data[0] : 0);
    s.inputBytes = s.commandBytes = s.playerDataBytes = static_cast<std::uint8_t>(size);
    std::copy(data, data + size, s.input);
    std::copy(data, data + size, s.command);
    std::copy(data, data + size, s.playerData);
  }
  target->simulator.Simulate(target->frame, input, (size & 1) != 0);
  return 0;
}

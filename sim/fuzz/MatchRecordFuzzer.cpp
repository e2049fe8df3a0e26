// Feeds arbitrary bytes to the match's decoders of outside data (the Input record, the join data,
// the two commands) and then to a whole tick of the default match whose four slots carry the bytes
// as input, join data and command. Nothing may crash or read out of bounds; malformed records are
// rejected.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "sim/testing/MatchHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Sim::Testing::MatchDriver* match = [] {
    static const Sim::Testing::MatchAssets assets(SIM_MATCH_DATA_FILE);
    return new Sim::Testing::MatchDriver(assets.database, 4);
  }();
  const std::span<const std::uint8_t> bytes(data, size);
  alignas(16) std::byte record[128];
  match->Definition().input.decode(bytes, record);
  match->Definition().playerData.decode(bytes, record);
  (void)match->Definition().commands.Decode(0, bytes);

  if (size > simfw::kMaxInputBytes) return 0;
  for (int slot = 0; slot < 4; ++slot) {
    simfw::SlotTickData& s = match->Next().slots[slot];
    s.flags = static_cast<std::uint8_t>(size > 0 ? data[0] : 0);
    s.inputBytes = s.commandBytes = s.playerDataBytes = static_cast<std::uint8_t>(size);
    std::copy(data, data + size, s.input);
    std::copy(data, data + size, s.command);
    std::copy(data, data + size, s.playerData);
  }
  match->Step((size & 1) != 0);
  return 0;
}

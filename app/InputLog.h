#pragma once
// The input log of a headless match: the match settings, every slot's input of every tick and the
// checksum of every verified frame, so that a replay can feed the same inputs and check each tick.
//
// File layout (little-endian): "CVIL", version 1, red and blue player counts (int32 each), seed
// (uint64), half length in seconds (int64, -1 = the match data's), relay delay (int32); then records:
// kind (int32: 0 input, 1 checksum), tick (int32), and for an input the slot (int32) and the input
// record's bytes, for a checksum the uint64 checksum.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "sim/io/Input.h"

namespace app {

struct InputLogHeader {
  std::int32_t redPlayers = 0;
  std::int32_t bluePlayers = 0;
  std::uint64_t seed = 0;
  std::int64_t halfSeconds = -1;
  std::int32_t rollbackDelay = 0;
};

class InputLogWriter {
 public:
  // False (logged) when the file cannot be created.
  bool Open(const std::filesystem::path& file, const InputLogHeader& header);
  void AddInput(std::int32_t tick, int slot, const Sim::Input& input);
  void AddChecksum(std::int32_t tick, std::uint64_t checksum);
  // False (logged) when anything could not be written.
  bool Close();

 private:
  std::ofstream out_;
};

struct InputLog {
  InputLogHeader header;
  std::map<std::pair<std::int32_t, int>, Sim::Input> inputs;  // (tick, slot)
  std::map<std::int32_t, std::uint64_t> checksums;
};

// The whole log; nullopt (logged) for a missing, truncated or malformed file, a slot outside the
// match or an input record that is not valid.
[[nodiscard]] std::optional<InputLog> ReadInputLog(const std::filesystem::path& file);

}  // namespace app

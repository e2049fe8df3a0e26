#pragma once
// A whole match played headless: every player is a local session on the in-process relay, driven by
// the seeded input generator (or by an input log), the match's story printed to stdout and progress
// to stderr. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/MatchStage.h"

namespace app {

struct HeadlessMatchOptions {
  int redPlayers = 2;
  int bluePlayers = 2;
  std::uint64_t seed = 1;
  std::optional<std::int64_t> halfSeconds;  // length of each half; the match data's when unset
  int rollbackDelay = 2;                    // relay delivery delay of every session, in ticks
  std::filesystem::path writeLog;           // record the inputs and per-tick checksums here
  std::filesystem::path replayLog;          // play this log's inputs and compare its checksums
};

struct HeadlessMatchResult {
  bool ok = false;  // false: bad options, unreadable log, or a replay that diverged
  std::int32_t ticks = 0;
  std::int32_t redScore = 0;
  std::int32_t blueScore = 0;
  std::uint64_t checksum = 0;    // of the last verified frame
  MatchStage::Counts cutScenes;  // what the match's presentation played
};

[[nodiscard]] HeadlessMatchResult RunHeadlessMatch(const HeadlessMatchOptions& options);

}  // namespace app

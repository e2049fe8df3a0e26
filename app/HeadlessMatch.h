#pragma once
// A whole match played headless: one session on the in-process relay for every player (slot 0 on a
// session of its own when the fight panel plays it), driven by
// the headless players (or by an input log; or, for slot 0, by a pointer-event script on the fight
// panel), the match's story and its figures printed to stdout and progress (ending with the real-time
// factor) to stderr. On request every verified frame is checked against the match's invariants.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/MatchStage.h"
#include "devtools/DummyRolePlan.h"
#include "sim/checks/MatchTally.h"

namespace app {

struct HeadlessMatchOptions {
  int redPlayers = 2;
  int bluePlayers = 2;
  std::uint64_t seed = 1;
  std::optional<std::int64_t> halfSeconds;  // length of each half; the match data's when unset
  int rollbackDelay = 2;                    // relay delivery delay of every session, in ticks
  std::filesystem::path writeLog;           // record the inputs and per-tick checksums here
  std::filesystem::path replayLog;          // play this log's inputs and compare its checksums
  bool checkInvariants = false;             // check each verified frame and the views; a breach fails
                                            // the match
  int emptySeats = 0;                       // slots after the players' that nobody takes (for dummies)
  // Dummy roles the debug manager adds and removes beside slot 0's hero (in debug mode).
  std::optional<DevTools::DummyRolePlan> dummies;
  // Slot 0 is played by the fight panel from this pointer-event script (app/PointerScript.h) instead of
  // its headless player; the other slots keep theirs. Not with an input log: its inputs are slot 0's.
  std::filesystem::path pointerScript;
};

struct HeadlessMatchResult {
  bool ok = false;  // false: bad options, a log not read or written, a diverged replay, a breach
  std::int32_t ticks = 0;
  std::int32_t redScore = 0;
  std::int32_t blueScore = 0;
  std::uint64_t checksum = 0;    // of the last verified frame
  int invariantBreaches = 0;     // verified frames that broke an invariant (when checked)
  Sim::Checks::MatchReport report;
  MatchStage::Counts cutScenes;  // what the match's presentation played
  std::vector<std::string> dummyStory;  // the dummies' joins and leaves (with a dummy plan)
  MatchStage::ViewCounts views;  // the role and ball views of the first session (checked with the invariants)
  std::vector<MatchStage::HudMoment> hud;  // what its HUD showed at each kick-off, goal, half time, end
};

[[nodiscard]] HeadlessMatchResult RunHeadlessMatch(const HeadlessMatchOptions& options);

}  // namespace app

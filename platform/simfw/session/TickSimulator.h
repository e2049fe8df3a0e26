#pragma once
// Runs one tick of the game over a frame: applies the tick's inputs (a malformed record counts as no
// input), stores join data and raises PlayerDataArrived per slot in ascending order, decodes the
// commands, then runs every enabled system in order and seals the tick's events. Shared by the
// relay session and the sync test. Allocates only when it is made (and on the next tick after
// systems are added).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/simfw/frame/EventCollector.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/FrameServices.h"
#include "platform/simfw/session/SimGameDefinition.h"
#include "platform/simfw/session/TickInput.h"
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

class TickSimulator {
 public:
  TickSimulator(const SimSessionConfig& config, SimGameDefinition& definition);

  [[nodiscard]] const FrameLayout& Layout() const noexcept { return layout_; }
  [[nodiscard]] const SimSessionConfig& Config() const noexcept { return config_; }
  [[nodiscard]] SimGameDefinition& Definition() const noexcept { return definition_; }

  // Makes `frame` the match's initial frame (tick = rollback window) and runs every system's OnInit.
  void Init(Frame& frame);
  // Connects a frame (e.g. a copy target) to this simulator's services.
  void Attach(Frame& frame) const noexcept { frame.AttachServices(&services_); }
  // Advances `frame` by one tick with `input` (whose tick must be the frame's tick + 1).
  void Simulate(Frame& frame, const TickInput& input, bool verified);

  // The events raised by the last Init or Simulate.
  [[nodiscard]] std::span<const EventRecord> Events() const noexcept { return events_.Records(); }

  // Encodes a record of the game's input or join-data type into a slot's tick data; false (logged)
  // when it does not fit. Inline: a caller's constant format calls its encoder directly.
  static bool Encode(const PlayerRecordFormat& format, const void* record, std::uint8_t* out,
                     std::uint32_t capacity, std::uint8_t& length) {
    std::size_t used = 0;
    if (format.IsSet() && format.encode(static_cast<const std::byte*>(record), std::span(out, capacity), used)) {
      length = static_cast<std::uint8_t>(used);
      return true;
    }
    ReportUnfit(capacity);
    length = 0;
    return false;
  }

 private:
  // Stores every slot's input: the decoded record for the slots in `inputSlots` (those with bytes),
  // the all-zero record for the others and for malformed bytes (logged).
  void StoreInputs(Frame& frame, const TickInput& input, std::uint32_t inputSlots);
  // Stores the all-zero record for `slots`, renewing those that got it at the tick before on the
  // same frame (the stored records are written by the tick's store alone: the game only reads them).
  void StoreNoInputs(Frame& frame, std::uint32_t slots);
  // Lists the systems whose Update may do work.
  void ListUpdaters();
  // Encode's log, out of line.
  [[gnu::cold]] static void ReportUnfit(std::uint32_t capacity);
  // The decoded, limited record of a slot's bytes (which are not empty), or nullptr when malformed.
  [[nodiscard]] const std::byte* DecodedInput(int slot, const SlotTickData& data);

  // The input buffer each slot decoded last (all kMaxInputBytes): the same bytes again (held controls, prediction, re-simulation)
  // reuse the decoded and limited record, a function of the bytes alone (so no rollback makes it
  // stale).
  struct LastInput {
    std::uint8_t length = 0;
    bool valid = false;
    std::array<std::uint8_t, kMaxInputBytes> bytes{};
  };

  SimSessionConfig config_;
  SimGameDefinition& definition_;
  FrameLayout layout_;
  EventCollector events_;
  TickContext tick_;
  FrameServices services_;
  std::vector<std::byte> record_;  // one decoded join-data record
  std::vector<std::byte> inputs_;  // each slot's last decoded and limited input record
  std::array<LastInput, kMaxPlayers> lastInputs_{};
  // The slots that got the all-zero record at the last tick stored, on the frame that had this
  // structure version then: only while the frame still has it (no copy or restore since) and is at
  // the next tick do their records hold what was stored.
  struct LastNoInputs {
    std::uint64_t version = 0;  // 0 = none
    std::int32_t tick = 0;
    std::uint32_t slots = 0;
  };
  LastNoInputs lastNoInputs_;
  std::uint32_t commandSlots_ = 0;  // the slots whose decoded command tick_ holds (a bit each)
  // The systems whose Update may do work (a signal-only system's is empty), in system order, with
  // their indices for the enabled test; listed again should systems be added after the simulator.
  struct Updater {
    SimSystem* system;
    int index;
  };
  std::vector<Updater> updaters_;
  std::size_t listedSystems_ = 0;  // the system count updaters_ was listed from
};

}  // namespace simfw

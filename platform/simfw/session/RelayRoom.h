#pragma once
// The confirming core of a relay for one match: which member owns which slots from which tick on,
// what each slot sent per tick, and the ticks confirmed so far. A tick is confirmed once every slot
// expected for it has sent its data; a slot is expected from its owner's live tick on, and is no
// longer expected (nor owned) once its owner is released. A confirmed tick carries, in slot order,
// the data of the slots expected for it, marked connected, and nothing for the other slots.
// Confirmed ticks are kept for slow deliveries and for clients that join late. Knows no transport and
// no clock: LocalRelay and the relay service drive it. Storage is fixed when the room is made;
// single-threaded.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/simfw/session/TickInput.h"

namespace simfw {

struct RelayRoomConfig {
  int playerCount = 1;               // slots 0..playerCount-1 take part
  std::int32_t firstTick = 8;        // the tick of the match's initial frame; nothing is confirmed yet
  std::uint32_t windowTicks = 256;   // submissions are taken up to this many ticks past the confirmed one
  std::uint32_t historyTicks = 256;  // confirmed ticks kept, the newest one included
};

enum class RelaySubmit {
  kAccepted,
  kDuplicate,  // the slot's data for that tick is already held (the first one stands)
  kLate,       // the tick is confirmed already
  kRefused,    // not the member's slot, not yet live, or beyond the window (logged)
};

class RelayRoom {
 public:
  explicit RelayRoom(const RelayRoomConfig& config);

  // Gives `slots` to `member` (any id >= 0 the caller chooses) from `liveTick` on, which must lie
  // past the confirmed tick; false (logged, nothing changed) for a slot outside the room or owned.
  bool Claim(int member, std::span<const int> slots, std::int32_t liveTick);
  // The member's slots are free again, not expected from the first tick not yet confirmed.
  void Release(int member);
  RelaySubmit Submit(int member, int slot, std::int32_t tick, const SlotTickData& data);

  [[nodiscard]] std::int32_t ConfirmedTick() const noexcept { return confirmedTick_; }
  // The oldest confirmed tick still kept (ConfirmedTick() + 1 while none is).
  [[nodiscard]] std::int32_t OldestKept() const noexcept;
  // A kept confirmed tick; nullptr when not confirmed or no longer kept.
  [[nodiscard]] const TickInput* Confirmed(std::int32_t tick) const noexcept;

  [[nodiscard]] int PlayerCount() const noexcept { return config_.playerCount; }
  // The member owning a slot, -1 when free.
  [[nodiscard]] int OwnerOf(int slot) const noexcept { return slots_[static_cast<std::size_t>(slot)].owner; }
  [[nodiscard]] int FreeSlotCount() const noexcept;

 private:
  struct SlotState {
    int owner = -1;
    std::int32_t liveTick = 0;
  };
  struct Entry {
    std::int32_t tick = -1;
    std::uint32_t submitted = 0;  // bit per slot
    TickInput input;
  };
  [[nodiscard]] Entry& EntryFor(std::int32_t tick) noexcept {
    return ring_[static_cast<std::size_t>(tick) % ring_.size()];
  }
  [[nodiscard]] std::uint32_t ExpectedMask(std::int32_t tick) const noexcept;
  void Confirm() noexcept;

  RelayRoomConfig config_;
  std::vector<SlotState> slots_;
  std::vector<Entry> ring_;  // history then window: one entry per tick of either
  std::int32_t confirmedTick_;
};

}  // namespace simfw

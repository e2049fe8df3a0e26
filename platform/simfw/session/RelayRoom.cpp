/*
 * Collects what each slot sends per tick and confirms ticks strictly in order, once the slots
 * expected for the next one have all sent. Claim sets who is expected from when, Submit files data
 * into a ring indexed by tick, and Confirm advances confirmedTick_, up to which Confirmed reads
 * the same ring. Release also runs Confirm, since losing an owner can complete a waiting tick.
 */
#include "platform/simfw/session/RelayRoom.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

namespace simfw {

// The ring spans kept history plus open window, so no two ticks in use share an entry. With the
// default sizes and tick 300 confirmed, ticks 45 to 556 are in use: 512 ticks for 512 entries.
RelayRoom::RelayRoom(const RelayRoomConfig& config)
    : config_(config),
      slots_(static_cast<std::size_t>(config.playerCount)),
      ring_(std::size_t{config.windowTicks} + config.historyTicks),
      confirmedTick_(config.firstTick) {
  assert(config.playerCount >= 1 && config.playerCount <= kMaxPlayers);
  assert(config.windowTicks > 0 && config.historyTicks > 0);
}

bool RelayRoom::Claim(int member, std::span<const int> slots, std::int32_t liveTick) {
  assert(member >= 0 && liveTick > confirmedTick_);
  // Every slot is checked before the first is assigned, so a refusal leaves no partial claim.
  for (int slot : slots) {
    if (slot < 0 || slot >= config_.playerCount || OwnerOf(slot) >= 0) {
      spdlog::error("relay: slot {} is taken or outside the {} players", slot, config_.playerCount);
      return false;
    }
  }
  for (int slot : slots) slots_[static_cast<std::size_t>(slot)] = SlotState{member, liveTick};
  return true;
}

void RelayRoom::Release(int member) {
  for (SlotState& slot : slots_) {
    if (slot.owner == member) slot = SlotState{};
  }
  Confirm();
}

int RelayRoom::FreeSlotCount() const noexcept {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const SlotState& s) { return s.owner < 0; }));
}

std::uint32_t RelayRoom::ExpectedMask(std::int32_t tick) const noexcept {
  std::uint32_t mask = 0;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    // With slot 0 live from tick 9 and slot 2 from tick 20, tick 9 gives binary 001 and tick 20
    // gives 101.
    if (slots_[slot].owner >= 0 && slots_[slot].liveTick <= tick) mask |= 1U << slot;
  }
  return mask;
}

RelaySubmit RelayRoom::Submit(int member, int slot, std::int32_t tick, const SlotTickData& data) {
  if (slot < 0 || slot >= config_.playerCount || OwnerOf(slot) != member) {
    spdlog::error("relay: member {} does not own slot {}", member, slot);
    return RelaySubmit::kRefused;
  }
  if (tick <= confirmedTick_) return RelaySubmit::kLate;
  if (tick < slots_[static_cast<std::size_t>(slot)].liveTick ||
      tick > confirmedTick_ + static_cast<std::int32_t>(config_.windowTicks)) {
    spdlog::error("relay: tick {} for slot {} is outside the open window", tick, slot);
    return RelaySubmit::kRefused;
  }
  Entry& entry = EntryFor(tick);
  // The entry may still hold an older tick; the first submission for a new tick clears it.
  if (entry.tick != tick) {
    entry.tick = tick;
    entry.submitted = 0;
    ResetPlayerSlots(entry.input, tick, config_.playerCount);
  }
  if ((entry.submitted & (1U << slot)) != 0) return RelaySubmit::kDuplicate;
  SlotTickData& stored = entry.input.slots[slot];
  stored = data;
  stored.flags |= kSlotConnected;
  entry.submitted |= 1U << slot;
  Confirm();
  return RelaySubmit::kAccepted;
}

void RelayRoom::Confirm() noexcept {
  // One submission can confirm several ticks: if tick 10 is complete while 9 waits, the data
  // completing 9 confirms both.
  for (;;) {
    const std::int32_t next = confirmedTick_ + 1;
    const std::uint32_t expected = ExpectedMask(next);
    if (expected == 0) return;  // nobody plays: nothing to confirm
    Entry& entry = EntryFor(next);
    if (entry.tick != next || (entry.submitted & expected) != expected) return;
    for (int slot = 0; slot < config_.playerCount; ++slot) {
      // Data of a slot whose owner left (or that is not live yet) does not count.
      if ((expected & (1U << slot)) == 0) entry.input.slots[slot] = SlotTickData{};
    }
    confirmedTick_ = next;
  }
}

std::int32_t RelayRoom::OldestKept() const noexcept {
  // With firstTick 8 and nothing confirmed yet, the second term is -247, so the result is 9.
  return std::max(config_.firstTick + 1,
                  confirmedTick_ - static_cast<std::int32_t>(config_.historyTicks) + 1);
}

const TickInput* RelayRoom::Confirmed(std::int32_t tick) const noexcept {
  if (tick > confirmedTick_ || tick < OldestKept()) return nullptr;
  const Entry& entry = ring_[static_cast<std::size_t>(tick) % ring_.size()];
  assert(entry.tick == tick);
  return &entry.input;
}

}  // namespace simfw

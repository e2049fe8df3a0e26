#pragma once
// What the simulation of one tick takes from outside: per player slot the encoded input record, an
// optional command and optional join data, plus flags. Fixed-size plain data, so queues of it never
// allocate. Encoded records are decoded (and bad ones rejected) when the tick is simulated.
#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/simfw/frame/FrameGlobals.h"

namespace simfw {

inline constexpr std::uint32_t kMaxInputBytes = 128;
inline constexpr std::uint32_t kMaxCommandBytes = 128;
inline constexpr std::uint32_t kMaxPlayerDataBytes = 128;

// The slot's client is connected.
inline constexpr std::uint8_t kSlotConnected = 1U << 0;
// The input may be repeated to predict the slot's next ticks (else prediction assumes no input).
inline constexpr std::uint8_t kSlotRepeatable = 1U << 1;

struct SlotTickData {
  std::uint8_t flags = 0;
  std::uint8_t inputBytes = 0;  // 0 = no input
  std::uint8_t commandBytes = 0;
  std::uint8_t playerDataBytes = 0;
  std::uint8_t input[kMaxInputBytes]{};
  std::uint8_t command[kMaxCommandBytes]{};
  std::uint8_t playerData[kMaxPlayerDataBytes]{};

  [[nodiscard]] std::span<const std::uint8_t> Input() const noexcept { return {input, inputBytes}; }
  [[nodiscard]] std::span<const std::uint8_t> Command() const noexcept { return {command, commandBytes}; }
  [[nodiscard]] std::span<const std::uint8_t> PlayerData() const noexcept { return {playerData, playerDataBytes}; }
};

struct TickInput {
  std::int32_t tick = 0;
  SlotTickData slots[kMaxPlayers];
};

// A match uses the first `players` slots; the rest are never written and stay empty, so copying a
// tick's input copies only those (a whole TickInput is 7.8 KB).
inline void CopyPlayerSlots(TickInput& to, const TickInput& from, int players) noexcept {
  to.tick = from.tick;
  std::copy_n(from.slots, players, to.slots);
}

inline void ResetPlayerSlots(TickInput& input, std::int32_t tick, int players) noexcept {
  input.tick = tick;
  std::fill_n(input.slots, players, SlotTickData{});
}

// How a slot's input for a tick not yet confirmed is guessed from its last confirmed one: the input
// repeated when the slot allowed that (else none), the connection kept, commands and join data
// never guessed.
[[nodiscard]] inline SlotTickData PredictedFrom(const SlotTickData& last) noexcept {
  SlotTickData data;
  data.flags = static_cast<std::uint8_t>(last.flags & (kSlotConnected | kSlotRepeatable));
  data.inputBytes = (last.flags & kSlotRepeatable) != 0 ? last.inputBytes : 0;
  for (std::uint32_t i = 0; i < data.inputBytes; ++i) data.input[i] = last.input[i];
  return data;
}

}  // namespace simfw

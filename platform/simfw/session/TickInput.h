#pragma once
// What the simulation of one tick takes from outside: per player slot the encoded input record, an
// optional command and optional join data, plus flags. Fixed-size plain data, so queues of it never
// allocate. Encoded records are decoded (and bad ones rejected) when the tick is simulated.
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

}  // namespace simfw

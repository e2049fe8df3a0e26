#pragma once
// The per-tick input record of one player slot. The frame's globals hold one per 0-based slot.
//
// Memory and snapshot order (also the order of the per-tick exchange): the ten booleans, shootScale,
// GiveMeBall, MoveDir, ShootDir. In a snapshot GiveMeBall is its three tick numbers (release, press,
// current); in the exchange it is one bit, set while held, so an exchanged record is 641 bits:
// ten 32-bit booleans, the 64-bit raw scale, the button bit and four 64-bit raw direction components.
#include <cstdint>
#include <cstring>
#include <tuple>

#include "platform/simfw/frame/SimButton.h"
#include "sim/record/Record.h"

#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {
class Frame;
}

namespace Sim {

struct Input;

// The stored input of a 0-based slot; nullptr and an error naming "player" for a slot outside 0..19.
[[nodiscard]] Input* GetPlayerInput(simfw::Frame& frame, int slot) noexcept;

// Stores `input` for a 0-based slot at the frame's tick: copies every field except GiveMeBall, whose
// stored history is updated with the incoming held state. MoveDir and ShootDir longer than 1 are
// scaled to length 1 (direction kept) and shootScale is clamped to 0..1. False (logged, nothing stored) for a slot
// outside 0..19.
bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept;
// SetPlayerInput in its two steps: the limits alone, then the store of a record already limited.
void LimitInput(Input& input) noexcept;
bool StoreLimitedInput(simfw::Frame& frame, int slot, const Input& input) noexcept;
// StoreLimitedInput of the all-zero record for each 0-based slot whose bit is set in `slots` (bits
// past slot 19 are ignored).
void StoreNoInput(simfw::Frame& frame, std::uint32_t slots) noexcept;
// StoreNoInput over records that it stored at the tick before: only their button's current tick
// moves (the button is already released).
void RenewNoInput(simfw::Frame& frame, std::uint32_t slots) noexcept;

struct Input {
  SimBool Run;
  SimBool interception;  // carried; no rule reads it
  SimBool kickDown;
  SimBool kickTouch;  // carried; no rule reads it
  SimBool kickUp;     // carried; no rule reads it
  SimBool passBall;
  SimBool saveBall;
  SimBool shootBall;
  SimBool trackBall;
  SimBool tripBall;
  SimFixed shootScale;  // 0..1
  simfw::SimButton GiveMeBall;
  std::int32_t pad = 0;  // keeps MoveDir 8-byte aligned; always zero
  SimVector2 MoveDir;
  SimVector2 ShootDir;

  static constexpr int kExchangeBits = 641;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("Run", &Input::Run), F("interception", &Input::interception), F("kickDown", &Input::kickDown),
        F("kickTouch", &Input::kickTouch), F("kickUp", &Input::kickUp), F("passBall", &Input::passBall),
        F("saveBall", &Input::saveBall), F("shootBall", &Input::shootBall), F("trackBall", &Input::trackBall),
        F("tripBall", &Input::tripBall), F("shootScale", &Input::shootScale),
        F("GiveMeBall", &Input::GiveMeBall), F("MoveDir", &Input::MoveDir), F("ShootDir", &Input::ShootDir));
  }

  // The per-tick exchange form, read or written by the stream's direction (a SimBitStream, or the
  // SimSizedBitStream of kExchangeBits the tick uses). Reading gives GiveMeBall release tick 1 - bit,
  // press tick = bit and current tick 1.
  template <class Stream>
  void Serialize(Stream& stream) noexcept {
    ForEachField(*this, [&](std::string_view, auto& member) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, simfw::SimButton>) {
        member.SerializeHeld(stream);
      } else {
        SerializeValue(stream, member);
      }
    });
  }
  // Every boolean is 0 or 1 (a decoded record that fails this is dropped as no input).
  [[nodiscard]] bool IsValid() const noexcept {
    std::uint32_t stray = 0;  // any boolean's bits but the lowest, gathered without a branch
    ForEachField(*this, [&](std::string_view, const auto& member) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, SimBool>) {
        stray |= static_cast<std::uint32_t>(member.value) & ~1U;
      }
    });
    return stray == 0;
  }
  // How a decoded record enters the frame: SetPlayerInput's steps, the limits once per distinct bytes.
  static void Limit(Input& input) noexcept { LimitInput(input); }
  static void Store(simfw::Frame& frame, int slot, const Input& limited) noexcept {
    StoreLimitedInput(frame, slot, limited);
  }
  // The all-zero record is within the limits.
  static void StoreNone(simfw::Frame& frame, std::uint32_t slots) noexcept { StoreNoInput(frame, slots); }
  static void RenewNone(simfw::Frame& frame, std::uint32_t slots) noexcept { RenewNoInput(frame, slots); }

  // Bytewise: the record has no hidden padding.
  friend bool operator==(const Input& a, const Input& b) noexcept {
    return std::memcmp(&a, &b, sizeof(Input)) == 0;
  }
};

static_assert(sizeof(Input) == 96);

}  // namespace Sim

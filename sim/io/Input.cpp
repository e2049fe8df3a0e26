#include "sim/io/Input.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"

namespace Sim {

Input* GetPlayerInput(simfw::Frame& frame, int slot) noexcept {
  if (!IsValidSlot(slot)) {
    spdlog::error("input slot {} out of range (player)", slot);
    return nullptr;
  }
  return frame.GetPlayerInput<Input>(slot);
}

bool Input::IsValid() const noexcept {
  bool valid = true;
  Input copy = *this;
  ForEachField(copy, [&](std::string_view, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, SimBool>) {
      valid = valid && (member.value == 0 || member.value == 1);
    }
  });
  return valid;
}

namespace {

// Longer vectors are scaled to length 1, keeping their direction.
[[nodiscard]] SimVector2 AtMostUnitLength(SimVector2 v) noexcept {
  return v.MagnitudeExceeds(SimFixed::kOne) ? v.Normalized() : v;
}

// Stores `input` (its limits already applied), keeping the stored button's press and release ticks.
void StoreLimited(const simfw::Frame& frame, Input& stored, const Input& input) noexcept {
  const simfw::SimButton history = stored.GiveMeBall;
  stored = input;
  stored.GiveMeBall = history;
  stored.GiveMeBall.Update(frame.Tick(), input.GiveMeBall.IsHeld());
}

}  // namespace

bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  // Every peer applies every peer's input: these limits keep one bad record from giving arbitrary
  // speeds or overflowing a rule, and come out the same on every peer.
  Input limited = input;
  limited.pad = 0;
  limited.MoveDir = AtMostUnitLength(input.MoveDir);
  limited.ShootDir = AtMostUnitLength(input.ShootDir);
  limited.shootScale = SimFixed::Clamp01(input.shootScale);
  StoreLimited(frame, *stored, limited);
  return true;
}

bool ClearPlayerInput(simfw::Frame& frame, int slot) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  StoreLimited(frame, *stored, Input{});  // all within the limits
  return true;
}

}  // namespace Sim

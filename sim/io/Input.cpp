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

}  // namespace

void LimitInput(Input& input) noexcept {
  // Every peer applies every peer's input: these limits keep one bad record from giving arbitrary
  // speeds or overflowing a rule, and come out the same on every peer.
  input.pad = 0;
  input.MoveDir = AtMostUnitLength(input.MoveDir);
  input.ShootDir = AtMostUnitLength(input.ShootDir);
  input.shootScale = SimFixed::Clamp01(input.shootScale);
}

bool StoreLimitedInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  const simfw::SimButton history = stored->GiveMeBall;
  *stored = input;
  stored->GiveMeBall = history;
  stored->GiveMeBall.Update(frame.Tick(), input.GiveMeBall.IsHeld());
  return true;
}

bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input limited = input;
  LimitInput(limited);
  return StoreLimitedInput(frame, slot, limited);
}

}  // namespace Sim

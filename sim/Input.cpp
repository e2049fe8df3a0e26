/*
 * Reads, checks and stores the input record of each player slot in the frame. SetPlayerInput finds
 * its record through GetPlayerInput, so both share one range check and its error log.
 */
#include "sim/Input.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/Frame.h"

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

bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  // Saved first, because the whole-record copy below overwrites the button. Of the incoming button
  // only the held state is used, applied to the stored history at this tick.
  const simfw::SimButton history = stored->GiveMeBall;
  *stored = input;
  stored->pad = 0;
  stored->GiveMeBall = history;
  stored->GiveMeBall.Update(frame.Tick(), input.GiveMeBall.IsHeld());
  return true;
}

}  // namespace Sim

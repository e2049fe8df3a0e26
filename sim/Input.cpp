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

bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  const SimButton history = stored->GiveMeBall;
  *stored = input;
  stored->pad = 0;
  stored->GiveMeBall = history;
  stored->GiveMeBall.Update(frame.Tick(), input.GiveMeBall.IsDown());
  return true;
}

}  // namespace Sim

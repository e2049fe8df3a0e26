#include "sim/systems/CommandSystem.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/io/CommandSendDataPassBallStopCheck.h"

namespace Sim::Custom::System {

namespace {

// Out of line: the formatting's set-up would otherwise be paid on every tick, commands or not.
[[gnu::cold, gnu::noinline]] void LogOutsideTheMatch(int from, int target) noexcept {
  spdlog::error("command from slot {} names slot {}, which is not in the match: rejected", from, target);
}

}  // namespace

void CommandSystem::Update(simfw::Frame& frame) {
  const int players = frame.PlayerCount();
  const auto inMatch = [&](int from, PlayerSlot target) {
    if (target.Index() >= 0 && target.Index() < players) return true;
    LogOutsideTheMatch(from, target.Index());
    return false;
  };
  for (int slot = 0; slot < players; ++slot) {
    const simfw::SimCommand* command = frame.GetPlayerCommand(slot);
    if (command == nullptr) continue;
    // The framework keeps one instance per type and slot; executing works on a copy.
    if (const auto* check = command->As<CommandSendDataPassBallStopCheck>()) {
      CommandSendDataPassBallStopCheck copy = *check;
      copy.Execute(frame);
    } else if (const auto* create = command->As<CommandCreateScarecrow>()) {
      if (!inMatch(slot, create->playerRef)) continue;
      CommandCreateScarecrow copy = *create;
      copy.Execute(frame);
    } else if (const auto* destroy = command->As<CommandDestoryScarecrow>()) {
      if (!inMatch(slot, destroy->playerRef)) continue;
      CommandDestoryScarecrow copy = *destroy;
      copy.Execute(frame);
    }
  }
}

}  // namespace Sim::Custom::System

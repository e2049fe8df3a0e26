#pragma once
// What a headless program's developer asks of the debug manager, and when: a comma-separated list
// of "TICK:ACTION" with ACTION "team" (a dummy on the local player's team), "enemy" (one on the
// other team) or "delete" (the dummy next to the local hero), e.g. "90:team,120:enemy,121:delete".
// TICK is the verified tick (0..10,000,000) at which the action is taken; steps run in tick order,
// those of one tick in the order given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DevTools {

struct DummyRoleStep {
  enum class Action { kTeam, kEnemy, kDelete };
  std::int32_t tick = 0;
  Action action = Action::kTeam;
  friend bool operator==(const DummyRoleStep&, const DummyRoleStep&) = default;
};

struct DummyRolePlan {
  std::vector<DummyRoleStep> steps;  // in tick order

  // None, with the reason in `error`, for a text that is not such a list.
  [[nodiscard]] static std::optional<DummyRolePlan> Parse(std::string_view text, std::string& error);
};

}  // namespace DevTools

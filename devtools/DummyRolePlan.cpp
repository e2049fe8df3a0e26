/*
 * Turns the step text into a sorted list in one pass over its comma-separated parts. The first bad
 * part rejects the whole text, so a caller gets either a complete plan or none.
 */
#include "devtools/DummyRolePlan.h"

#include <algorithm>
#include <charconv>

namespace DevTools {

namespace {

constexpr std::int32_t kLastTick = 10'000'000;

std::optional<DummyRoleStep::Action> ActionNamed(std::string_view name) {
  if (name == "team") return DummyRoleStep::Action::kTeam;
  if (name == "enemy") return DummyRoleStep::Action::kEnemy;
  if (name == "delete") return DummyRoleStep::Action::kDelete;
  return std::nullopt;
}

}  // namespace

std::optional<DummyRolePlan> DummyRolePlan::Parse(std::string_view text, std::string& error) {
  DummyRolePlan plan;
  std::size_t at = 0;
  // The <= lets an empty text or a trailing comma produce one empty part, which is then refused.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view part = text.substr(at, comma - at);
    at = comma + 1;
    const std::size_t colon = part.find(':');
    std::int32_t tick = -1;
    const std::string_view digits = part.substr(0, colon);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), tick);
    const auto action = colon == std::string_view::npos ? std::nullopt : ActionNamed(part.substr(colon + 1));
    // Checking end refuses digits followed by anything else, such as "12x:team"; a number too
    // large for tick shows up in ec.
    if (ec != std::errc{} || end != digits.data() + digits.size() || tick < 0 || tick > kLastTick || !action) {
      error = "bad dummy step '" + std::string(part) + "': TICK:team, TICK:enemy or TICK:delete";
      return std::nullopt;
    }
    plan.steps.push_back({tick, *action});
  }
  // Stability keeps steps of the same tick in their written order.
  std::stable_sort(plan.steps.begin(), plan.steps.end(),
                   [](const DummyRoleStep& a, const DummyRoleStep& b) { return a.tick < b.tick; });
  return plan;
}

}  // namespace DevTools

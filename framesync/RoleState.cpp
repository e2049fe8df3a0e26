/*
 * Gives role states their log text and fixes the ends of their numbering at compile time.
 */
#include "framesync/RoleState.h"

namespace FrameSync {

static_assert(kRoleStateCount == 79);
static_assert(static_cast<int>(RoleState::CatchFootBallRun) == 78);

std::string ToString(RoleState state) {
  const std::string_view name = RoleStateName(state);
  // A value of 79 has no name and prints as "79".
  return name.empty() ? std::to_string(static_cast<std::int32_t>(state)) : std::string(name);
}

}  // namespace FrameSync

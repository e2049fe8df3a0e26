/*
 * Repairs loaded role data in place, taking the replacements from the struct's own initialisers.
 */
#include "sim/data/RoleData.h"

#include <spdlog/spdlog.h>

namespace Sim {

void RoleData::Validate() noexcept {
  static constexpr RoleData kDefaults{};
  const auto check = [&](std::string_view name, SimFixed& value, SimFixed fallback) {
    // Only an exact zero is replaced; other values, negative ones included, stay as loaded.
    if (value != SimFixed::kZero) return;
    spdlog::error("role data: {} is 0; using {}", name, fallback.ToDouble());
    value = fallback;
  };
  check("tacklesSpeed", tacklesSpeed, kDefaults.tacklesSpeed);
  check("runPowerResumeTime", runPowerResumeTime, kDefaults.runPowerResumeTime);
  check("runNeedPowerTime", runNeedPowerTime, kDefaults.runNeedPowerTime);
  check("holdBallRunNeedPowerTime", holdBallRunNeedPowerTime, kDefaults.holdBallRunNeedPowerTime);
}

}  // namespace Sim

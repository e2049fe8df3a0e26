#pragma once
// The default match data of the sim tests, loaded once per process, and a whole-number helper.
#include <cstdint>

#include "sim/testing/MatchHarness.h"

namespace Sim::Testing {

inline const MatchAssets& Assets() {
  static const MatchAssets assets(SIM_MATCH_DATA_FILE);
  return assets;
}

inline SimFixed Whole(std::int64_t n) { return SimFixed::FromInt(n); }

}  // namespace Sim::Testing

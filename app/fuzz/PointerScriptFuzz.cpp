// Pointer scripts of arbitrary text. Parsing either gives events a match can play (times finite,
// non-negative and in order, fingers 0..9, finite positions) or fails (logged).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/PointerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto events = app::ParsePointerScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!events) return 0;
  double last = 0.0;
  for (const app::PointerEvent& e : *events) {
    if (!std::isfinite(e.seconds) || e.seconds < last || e.finger < 0 || e.finger > 9 ||
        !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
      std::abort();
    last = e.seconds;
  }
  return 0;
}

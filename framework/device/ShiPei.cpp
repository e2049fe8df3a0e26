/*
 * Polls the device orientation every frame and, when it differs from the last one seen, reports
 * the notch side to the scripts. CheckNotchScreen has to run first: until it sets hasNotch, each
 * fit returns without calling them.
 */
#include "framework/device/ShiPei.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"

namespace Corvane {

void ShiPei::Awake() {
  Instance = this;
  curOrientation = engine::Device::Orientation();
}

void ShiPei::Update() {
  const engine::ScreenOrientation now = engine::Device::Orientation();
  if (now == curOrientation) return;
  FitNotchScreen();
  curOrientation = now;
}

void ShiPei::OnDestroy() {
  // Cleared only by the current holder, so destroying an older component does not wipe the pointer
  // a newer one has set.
  if (Instance == this) Instance = nullptr;
}

void ShiPei::CheckNotchScreen() {
  const engine::Device::BoolCall answer = engine::Device::CallStaticBool(kNotchClass, kNotchMethod);
  if (answer.value) {
    hasNotch = *answer.value;
  } else {
    // No helper class on this host: treat the screen as plain rather than as notched.
    static bool logged = false;
    if (!logged) spdlog::warn("刘海屏查询失败, 按无刘海处理: {}", answer.error);
    logged = true;
    hasNotch = false;
  }
  FitNotchScreen();
}

void ShiPei::FitNotchScreen() {
  if (!hasNotch) return;
  int side = 0;
  const engine::ScreenOrientation now = engine::Device::Orientation();
  if (now == engine::ScreenOrientation::LandscapeLeft) side = 1;
  if (now == engine::ScreenOrientation::LandscapeRight) side = 2;
  // Orientations other than the two landscape ones leave side at 0 and send nothing.
  if (side == 0) return;
  const ::lua::LuaValue args[] = {side};
  (void)Util::CallMethod("DataManager", "GetIsHasNotch", args);
}

}  // namespace Corvane

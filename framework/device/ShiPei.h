#pragma once
// Screen fit: asks the host's notch helper class whether the screen has a notch and tells the
// scripts on which side it is ("DataManager"."GetIsHasNotch" with 1 in landscape left, 2 in
// landscape right), again whenever the device is turned. A host without the helper class (a desktop,
// the headless client) has no notch; that is logged once per process. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Device.h"

namespace Corvane {

class ShiPei : public engine::Behaviour {
 public:
  static constexpr const char* kNotchClass = "com.quorvell.notchscreenfit.NotchScreenHelper";
  static constexpr const char* kNotchMethod = "hasNotch";

  static inline ShiPei* Instance = nullptr;
  engine::ScreenOrientation curOrientation = engine::ScreenOrientation::LandscapeLeft;
  bool hasNotch = false;

  // Called once when the scripts have started.
  void CheckNotchScreen();
  void FitNotchScreen();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Corvane

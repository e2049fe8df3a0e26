#pragma once
// Chooses, at its first frame, how the canvas scaler on the same object fits the device: a screen
// narrower than the design resolution matches the width (and `adjustor` keeps how much narrower,
// design aspect / device aspect), any other matches the height. Main thread only.
#include "platform/engine/Component.h"

namespace Lobby {

class UIAdaptiveFit : public engine::Behaviour {
 public:
  float standard_width = 960.0f;
  float standard_height = 720.0f;
  float device_width = 0.0f;
  float device_height = 0.0f;
  float adjustor = 0.0f;

  // "standard_width", "standard_height".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Start() override;
};

}  // namespace Lobby

#pragma once
// A press animation driven by the UIButtonEvent on the same object: at its first frame it takes
// over that button's native press and release callbacks. A press tweens the target's scale to
// `Scale` over `time`; a release plays the click sound and tweens it back to 1, fading the image on
// the parent's first child in again. The target is this object, or its parent with `parentBool`;
// in pair mode (`type` 1) the parent's second child, while the parent's first child shrinks to 0.4
// on a press and comes back on a release. With `m_IsExecute` presses do nothing and releases only
// play the sound. Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace Lobby {

class ButtonScaleScripts : public engine::Behaviour {
 public:
  float Scale = 0.0f;
  float time = 0.0f;
  bool parentBool = false;
  bool m_IsExecute = false;
  std::int32_t type = 0;
  bool IsMusic = true;
  std::string MusicName = "Sound_UI_OkButton";

  void Press();
  void Release();

  // "Scale", "time", "parentBool", "m_IsExecute", "type", "IsMusic", "MusicName".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Start() override;
};

}  // namespace Lobby

#pragma once
// A two-step scale tween for the scripts: to `scale1` over `timer1` seconds, then to `scale2` over
// `timer2`. The tweens end with the object. Main thread only.
#include "platform/engine/Component.h"

namespace Lobby {

class SetTweenScripts : public engine::Behaviour {
 public:
  void SetTween(float timer1, float timer2, float scale1, float scale2);
};

}  // namespace Lobby

#pragma once
// A panel that shows or hides itself (its own scene object) when told to. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Match {

class OverCtrl final : public engine::Behaviour {
 public:
  void ShowHide(bool state) { GetGameObject()->SetActive(state); }
};

}  // namespace Match

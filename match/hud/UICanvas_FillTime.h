#pragma once
// UICanvas_FillTime: a HUD element hidden at its first frame and shown or hidden on request, only
// when the state changes. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Match {

class UICanvas_FillTime : public engine::Behaviour {
 public:
  void SetUIShow(bool isShow) {
    if (GetGameObject()->ActiveSelf() != isShow) GetGameObject()->SetActive(isShow);
  }

 protected:
  void Start() override { GetGameObject()->SetActive(false); }
};

}  // namespace Match

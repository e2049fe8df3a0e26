#pragma once
// UI_PlayerHint: shows or hides a player hint object, when it exists. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Match {

class UI_PlayerHint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_hint;

  void ShowHint(bool isShow) {
    if (m_hint) m_hint->SetActive(isShow);
  }
};

}  // namespace Match

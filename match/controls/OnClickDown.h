#pragma once
// A pointer-down relay for the login screen's scripts: a press calls UILogin_PhoneCtrl.Move with the
// parent transform of its object (the result is ignored). Needs a raycast target graphic on its
// object. Main thread only.
#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace Match {

class OnClickDown final : public engine::Behaviour, public ui::IPointerDownHandler {
 public:
  void OnPointerDown(ui::PointerEventData& data) override;
};

}  // namespace Match

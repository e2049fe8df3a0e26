#pragma once
// A press-and-hold button: IsPressed while a finger is down on it; pointer up, the finger sliding
// off and disabling end the hold. A press also calls the action, when one is set. Needs a raycast
// target graphic on its object. Main thread only.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace Match {

class LongButton final : public engine::Behaviour,
                         public ui::IPointerDownHandler,
                         public ui::IPointerUpHandler,
                         public ui::IPointerExitHandler {
 public:
  bool IsPressed = false;

  // Replaces the action.
  void AddListener(std::function<void()> action) { action_ = std::move(action); }

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& /*data*/) override { IsPressed = false; }
  void OnPointerExit(ui::PointerEventData& /*data*/) override { IsPressed = false; }

 protected:
  void OnDisable() override { IsPressed = false; }

 private:
  std::function<void()> action_;
};

}  // namespace Match

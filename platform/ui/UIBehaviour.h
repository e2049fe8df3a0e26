#pragma once
// Base of UI components that follow their rectangle. RectTransform calls
// OnRectTransformDimensionsChange on the active, enabled UIBehaviours of every rectangle whose size
// changes, its own change or one that follows from a parent's, once the change is complete. The call
// is synchronous, inside the setter that caused it.
#include "platform/engine/Component.h"

namespace ui {

class RectTransform;

class UIBehaviour : public engine::Behaviour {
 public:
  // Active in the hierarchy and enabled.
  [[nodiscard]] bool IsActive() const noexcept { return IsActiveAndEnabled(); }

 protected:
  friend class RectTransform;
  virtual void OnRectTransformDimensionsChange() {}
};

}  // namespace ui

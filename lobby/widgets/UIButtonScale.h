#pragma once
// Hover and press enlarge the button on the same object: at its first frame it appends four entries
// to the object's event trigger (adding one when there is none): pointer down and enter tween the
// button's scale to 1.1, pointer up and exit back to 1, each over 0.1 s and only while the button is
// interactable. Main thread only.
#include "platform/engine/Component.h"
#include "platform/ui/Selectable.h"

namespace Corvane::UI {

class UIButtonScale : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> button;

 protected:
  void Start() override;

 private:
  void ScaleTo(float scale) const;
};

}  // namespace Corvane::UI

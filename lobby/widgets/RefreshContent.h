#pragma once
// Scrolls a list to its end after its content changed: the layout is brought up to date, the scroll
// view on the given object goes to its bottom (vertical normalised position 0), and the layout is
// brought up to date again. Main thread only.
#include "platform/engine/Component.h"

namespace Lobby {

class RefreshContent : public engine::Behaviour {
 public:
  // An object without a scroll view is logged and left alone.
  void Refresh(engine::GameObject* obj);
};

}  // namespace Lobby

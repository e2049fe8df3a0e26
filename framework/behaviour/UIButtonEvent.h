#pragma once
// A button that keeps its click event and, beside it, two script callbacks called with the button's
// object on pointer down and pointer up (when alive). Main thread only.
#include "platform/lua/LuaRef.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class UIButtonEvent : public ui::Button {
 public:
  ::lua::LuaFunction onPointerDown;
  ::lua::LuaFunction onPointerUp;

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;
};

}  // namespace Corvane

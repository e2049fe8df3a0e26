#pragma once
// A number with two buttons (a stepper): the scripts decide what each button does to it. Main
// thread only.
#include <cstdint>

#include "lobby/widgets/ScriptClick.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class StallPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> m_Btn1;
  engine::Ref<ui::Button> m_Btn2;
  engine::Ref<ui::Text> m_T;
  std::int32_t m_Stall = 0;

  // Both buttons call the handle with the clicked button component; a later call replaces the
  // handle on both (one listener per button).
  void AddOnClick(const ::lua::LuaFunction& func);
  // Stored; shown as decimal text (needed).
  void SetStall(std::int32_t stall);

 private:
  ClickSlot first_;
  ClickSlot second_;
};

}  // namespace Lobby

#pragma once
// One goal of a match record: a selected and an unselected look, and one button whose click calls
// the kept handle (when alive) with the button's object. Main thread only.
#include "platform/engine/Component.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class RecordJinqiuScripts : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> jinqiuImg;
  engine::Ref<ui::Image> nowBg;  // the unselected look
  engine::Ref<ui::Text> scoreTex;
  engine::Ref<ui::Text> playerName;
  engine::Ref<ui::Text> tip;
  engine::Ref<ui::Image> selectImgBg;  // the selected look
  engine::Ref<ui::Button> btn;

  [[nodiscard]] bool SelectState() const noexcept { return selectState; }
  // Stores it and shows the selected look (true) or the unselected one (both needed).
  void SetSelectState(bool selected);
  // Keeps an alive handle; a null or released one leaves the one kept before.
  void SetBtnClick(const ::lua::LuaFunction& func);

 protected:
  void Awake() override;

 private:
  bool selectState = false;
  ::lua::LuaFunction luaFunc;
};

}  // namespace Lobby

#pragma once
// One category tab of the shop: a selected and an unselected look, and a button whose click calls
// the handle last given with the button component (one listener). Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "lobby/widgets/ScriptClick.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class TagStatePrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> m_NowButton;
  engine::Ref<ui::Image> m_SelectImg;
  engine::Ref<ui::Image> m_NowImg;
  engine::Ref<ui::Text> m_SelectTex;
  engine::Ref<ui::Text> m_NowTex;
  std::int32_t m_ShopId = 0;
  engine::Ref<engine::GameObject> m_NowObj;
  engine::Ref<engine::GameObject> m_SelectObj;

  void SetNowStateClick(const ::lua::LuaFunction& func);
  // With a selected sprite, both looks' images; in every case both texts (all needed).
  void SetInfo(const std::optional<std::string>& selected, const std::optional<std::string>& unselected,
               const std::string& text);
  void SetState(bool selected);

 private:
  ClickSlot click_;
};

}  // namespace Lobby

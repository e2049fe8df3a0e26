#pragma once
// One hero of the hero purchase list, filled by the scripts. The two buttons call their script
// function with the clicked button's object; the listeners, added at the first frame, read the
// function at click time, so one set later is used. Stored functions are never released here.
// Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class RoleBuyInfo : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> m_BgBtn;
  engine::Ref<ui::Image> m_RoleIco;
  std::string m_RoleName;
  engine::Ref<ui::Text> m_RoleNameText;
  engine::Ref<ui::Image> m_CoinIco;
  std::int32_t m_RolePrice = 0;
  engine::Ref<ui::Text> m_RolePriceText;
  engine::Ref<ui::Button> m_BuyRoleBtn;
  engine::Ref<ui::Text> m_BuyRoleText;

  // Each shows its value on its element when that element is set.
  void SetRoleIco(const std::string& sprite);
  void SetRoleName(const std::string& name);  // also kept in m_RoleName
  void SetCoinIco(const std::string& sprite);
  void SetRolePrice(std::int32_t price);  // decimal text; also kept in m_RolePrice
  void SetBuyRoleText(const std::string& text);
  // Show or hide the element's object; the element must be set (throws std::logic_error otherwise).
  void SetCoinIcoHide(bool show);
  void SetRolePriceTextHide(bool show);

  void SetOnClick(const ::lua::LuaFunction& func) { m_ClickEvent = func; }  // kept; no event calls it
  void SetBgBtnOnClick(const ::lua::LuaFunction& func) { m_BgBtnFunc = func; }
  void SetBuyRoleOnClick(const ::lua::LuaFunction& func) { m_BuyRoleBtnFunc = func; }

  void Start() override;

 private:
  ::lua::LuaFunction m_ClickEvent;
  ::lua::LuaFunction m_BgBtnFunc;
  ::lua::LuaFunction m_BuyRoleBtnFunc;
};

}  // namespace Corvane

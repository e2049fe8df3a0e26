#pragma once
// The goods card of the shop screen. Display modes: 0 (and any value but 1 and 2) not owned, 1
// owned, 2 owned and in use. Each button setter renames the button's object and, for an alive
// handle, makes the button call that handle with the clicked button component; one listener per
// button, so re-filling a card never sends several requests per click. The card can pulse: scale
// to one size and then to another, once per request, never restarted while it runs. Main thread
// only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/behaviour/UIButtonEvent.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class Shop_itemPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_QualityImg;
  engine::Ref<ui::Image> m_ItemiconImg;
  engine::Ref<ui::Text> m_ItemNameText;
  engine::Ref<ui::Button> m_BuyBtn;
  engine::Ref<Corvane::UIButtonEvent> m_ItemBtn;
  engine::Ref<ui::Image> m_CurrImage;
  engine::Ref<ui::Text> m_PriceText;
  engine::Ref<ui::Image> m_SelectObj;
  std::int32_t m_CurType = 0;
  std::int32_t m_ItemId = 0;
  float m_Price = 0.0f;
  std::string m_ItemName;
  std::int32_t m_quality = 0;
  std::string m_Desc;
  std::int32_t m_GoodsType = 0;
  engine::Ref<ui::Image> m_QualityBg;
  std::string m_icon;
  engine::Ref<ui::Image> m_CurShiYongImg;  // the "in use" mark
  std::int32_t m_RoleId = 0;
  engine::Ref<engine::GameObject> m_PifuObj;  // the skin part; only the scripts show or hide it
  engine::Ref<ui::Button> m_ShiYongPiFuBtn;
  engine::Ref<ui::Button> m_XiangQingPiFuBtn;
  engine::Ref<ui::Button> m_BtnFanZhuan;
  engine::Ref<ui::Text> m_TipTex;
  std::vector<engine::Color> m_NowColor;  // for the scripts; the card never reads it
  engine::Ref<ui::Image> m_Suo;

  // The buy button's interactable flag (false without a buy button).
  [[nodiscard]] bool BuyBtnState() const noexcept { return m_BuyBtn && m_BuyBtn->IsInteractable(); }
  void SetBuyBtnState(bool on);

  // Stores the quality; frame and background when given and assigned.
  void SetQuality(const std::optional<std::string>& frame, std::int32_t quality,
                  const std::optional<std::string>& background);
  // Stores the icon name; the icon when given and assigned.
  void SetItem(const std::optional<std::string>& icon, const std::string& iconName);
  // The currency icon when given (needed then).
  void SetCurr(const std::optional<std::string>& sprite);
  void SetItemName(const std::string& name);
  void SetPrice(const std::string& text, float price);
  // The button setters (each button needed).
  void SetBuyBtn(const std::string& name, const ::lua::LuaFunction& func);
  void SetItemBtn(const std::string& name, const ::lua::LuaFunction& func);
  void SetPiFuShiYongBtn(const std::string& name, const ::lua::LuaFunction& func);
  void SetPiFuXianQingBtn(const std::string& name, const ::lua::LuaFunction& func);
  // No renaming.
  void SetFanZhuanBtn(const ::lua::LuaFunction& func);
  // Stores the mode and shows it on the elements assigned (see the class comment).
  void SetCurType(std::int32_t mode);
  void SetItemId(std::int32_t id) noexcept { m_ItemId = id; }
  void SetGoodsType(std::int32_t type) noexcept { m_GoodsType = type; }
  void SetRoleId(std::int32_t id) noexcept { m_RoleId = id; }
  void SetDesc(const std::string& desc) { m_Desc = desc; }
  void SetSelectState(bool selected);
  void SetSelectImg(const std::string& sprite);
  // The pulse: to `scale` over `duration` seconds, then to `backScale` over the same time. Ignored
  // while a pulse runs; after one has finished, a new one starts from the current scale.
  void SetTween(float scale, float duration, float backScale);
  // Stops the pulse where it is (the second half never starts).
  void Kill();
  // With a tip element only: the card's first two children hidden and the tip shown when on, the
  // reverse when off.
  void SetTipActive(bool on);
  // The direct children of the card's first two children, grey or white: the image of each, or its
  // text when it has no image.
  void SetIsGray(bool gray);

 private:
  void Rename(const engine::Ref<ui::Button>& button, const char* field, const std::string& name) const;
  tween::Tween m_tw1;
  tween::Tween m_tw2;
  ClickSlot buy_;
  ClickSlot item_;
  ClickSlot useSkin_;
  ClickSlot skinDetails_;
  ClickSlot turnOver_;
};

}  // namespace Lobby

/*
 * Fills a goods card from outside calls: the setters store values, update elements, or do both.
 * Each button setter goes through a ClickSlot of its own, and the pulse keeps its two halves in
 * m_tw1 and m_tw2, which SetTween and Kill share.
 */
#include "lobby/views/Shop_itemPrefab.h"

#include "lobby/views/TileElements.h"
#include "platform/tween/PropertyTween.h"

namespace Lobby {

void Shop_itemPrefab::SetBuyBtnState(bool on) { Need(m_BuyBtn, "Shop_itemPrefab.m_BuyBtn").SetInteractable(on); }

void Shop_itemPrefab::SetQuality(const std::optional<std::string>& frame, std::int32_t quality,
                                 const std::optional<std::string>& background) {
  m_quality = quality;
  // An absent sprite name leaves the picture from the last filling in place, while m_quality
  // changes in any case.
  if (frame && m_QualityImg) m_QualityImg->SetSprite(*frame);
  if (background && m_QualityBg) m_QualityBg->SetSprite(*background);
}

void Shop_itemPrefab::SetItem(const std::optional<std::string>& icon, const std::string& iconName) {
  m_icon = iconName;
  if (icon && m_ItemiconImg) m_ItemiconImg->SetSprite(*icon);
}

void Shop_itemPrefab::SetCurr(const std::optional<std::string>& sprite) {
  if (sprite) Need(m_CurrImage, "Shop_itemPrefab.m_CurrImage").SetSprite(*sprite);
}

void Shop_itemPrefab::SetItemName(const std::string& name) {
  if (m_ItemNameText) m_ItemNameText->SetText(name);
  m_ItemName = name;
}

void Shop_itemPrefab::SetPrice(const std::string& text, float price) {
  if (m_PriceText) m_PriceText->SetText(text);
  m_Price = price;
}

void Shop_itemPrefab::Rename(const engine::Ref<ui::Button>& button, const char* field, const std::string& name) const {
  Need(button, field).GetGameObject()->SetName(name);
}

void Shop_itemPrefab::SetBuyBtn(const std::string& name, const ::lua::LuaFunction& func) {
  Rename(m_BuyBtn, "Shop_itemPrefab.m_BuyBtn", name);
  buy_.Set(m_BuyBtn.Get(), func, ClickArgument::ButtonComponent);
}

void Shop_itemPrefab::SetItemBtn(const std::string& name, const ::lua::LuaFunction& func) {
  // m_ItemBtn is a UIButtonEvent, not a ui::Button, so Rename cannot take it and its step is
  // written out here.
  Need(m_ItemBtn, "Shop_itemPrefab.m_ItemBtn").GetGameObject()->SetName(name);
  item_.Set(m_ItemBtn.Get(), func, ClickArgument::ButtonComponent);
}

void Shop_itemPrefab::SetPiFuShiYongBtn(const std::string& name, const ::lua::LuaFunction& func) {
  Rename(m_ShiYongPiFuBtn, "Shop_itemPrefab.m_ShiYongPiFuBtn", name);
  useSkin_.Set(m_ShiYongPiFuBtn.Get(), func, ClickArgument::ButtonComponent);
}

void Shop_itemPrefab::SetPiFuXianQingBtn(const std::string& name, const ::lua::LuaFunction& func) {
  Rename(m_XiangQingPiFuBtn, "Shop_itemPrefab.m_XiangQingPiFuBtn", name);
  skinDetails_.Set(m_XiangQingPiFuBtn.Get(), func, ClickArgument::ButtonComponent);
}

void Shop_itemPrefab::SetFanZhuanBtn(const ::lua::LuaFunction& func) {
  turnOver_.Set(m_BtnFanZhuan.Get(), func, ClickArgument::ButtonComponent);
}

void Shop_itemPrefab::SetCurType(std::int32_t mode) {
  m_CurType = mode;
  // Mode 0 shows m_CurrImage and m_Suo and enables buying; mode 2 hides both, shows the in-use
  // mark and disables buying; mode 1 hides all three and leaves the buy button's flag as it was.
  const bool owned = mode == 1 || mode == 2;
  const bool inUse = mode == 2;
  if (m_BuyBtn && mode != 1) m_BuyBtn->SetInteractable(!inUse);
  if (m_CurrImage) m_CurrImage->GetGameObject()->SetActive(!owned);
  if (m_CurShiYongImg) m_CurShiYongImg->GetGameObject()->SetActive(inUse);
  if (m_Suo) m_Suo->GetGameObject()->SetActive(!owned);
}

void Shop_itemPrefab::SetSelectState(bool selected) {
  SetShown(m_SelectObj, "Shop_itemPrefab.m_SelectObj", selected);
}

void Shop_itemPrefab::SetSelectImg(const std::string& sprite) {
  Need(m_SelectObj, "Shop_itemPrefab.m_SelectObj").SetSprite(sprite);
}

void Shop_itemPrefab::SetTween(float scale, float duration, float backScale) {
  // Both halves are checked, because m_tw1 has finished while m_tw2 still runs. Example:
  // SetTween(1.2, 0.1, 1.0) brings the card to 1.2 in 0.1 s and then to 1.0 in another 0.1 s.
  if (m_tw1.IsPlaying() || m_tw2.IsPlaying()) return;
  Kill();
  engine::Transform* card = GetTransform();
  const engine::Ref<Shop_itemPrefab> self(this);
  m_tw1 = tween::ScaleLocal(card, {scale, scale, scale}, duration).OnComplete([self, duration, backScale] {
    // The card may be destroyed before the first half ends, so self is tested; storing the second
    // half in m_tw2 lets Kill stop it.
    if (self) self->m_tw2 = tween::ScaleLocal(self->GetTransform(), {backScale, backScale, backScale}, duration);
  });
}

void Shop_itemPrefab::Kill() {
  m_tw1.Kill();
  m_tw2.Kill();
  m_tw1 = {};
  m_tw2 = {};
}

void Shop_itemPrefab::SetTipActive(bool on) {
  // Leaving before the loop keeps a card without a tip from losing its first two children with
  // nothing shown instead.
  if (!m_TipTex) return;
  for (int i = 0; i < 2; ++i)
    if (engine::Transform* part = GetTransform()->GetChild(i)) part->GetGameObject()->SetActive(!on);
  m_TipTex->GetGameObject()->SetActive(on);
}

void Shop_itemPrefab::SetIsGray(bool gray) {
  // No earlier colour is remembered: turning grey off writes kWhite, also to texts that had
  // another colour before.
  const engine::Color colour = gray ? kGrey : kWhite;
  for (int i = 0; i < 2; ++i) {
    engine::Transform* part = GetTransform()->GetChild(i);
    if (part == nullptr) continue;
    for (engine::Transform* child : part->Children()) {
      if (auto* image = child->GetComponent<ui::Image>()) {
        image->SetColor(colour);
      } else if (auto* text = child->GetComponent<ui::Text>()) {
        text->SetColor(colour);
      }
    }
  }
}

}  // namespace Lobby

/*
 * Fills two kinds of item cell from script values. RewardItemPrefab stores quality, name and count
 * before it looks at the widgets, so they can be read back even when an element is unassigned.
 * ItemPrefab keeps no copies and sends each write through Need with the element's full name.
 */
#include "lobby/views/ItemCells.h"

#include "lobby/views/TileElements.h"

namespace Lobby {

void RewardItemPrefab::SetQuality(std::int32_t quality, const std::string& frame,
                                  const std::optional<std::string>& background) {
  m_Quality = quality;
  if (m_qualityImg) m_qualityImg->SetSprite(frame);
  // Without a background the previous sprite stays, so a reused cell keeps its old one until
  // another is given.
  if (background && m_QualityBg) m_QualityBg->SetSprite(*background);
}

void RewardItemPrefab::SetItemName(const std::string& name) {
  m_ItemName = name;
  if (m_ItemNameTex) m_ItemNameTex->SetText(name);
}

void RewardItemPrefab::SetItemIcon(const std::string& icon) {
  if (m_ItemIcon) m_ItemIcon->SetSprite(icon);
}

void RewardItemPrefab::SetItemCount(std::int32_t count) {
  m_ItemCount = count;
  if (m_ItemCountTex) m_ItemCountTex->SetText(std::to_string(count));
}

void ItemPrefab::SetItemIcon(const std::string& icon) { Need(m_ItemIcon, "ItemPrefab.m_ItemIcon").SetSprite(icon); }

void ItemPrefab::SetItemFrame(const std::string& frame) { Need(m_ItemFrame, "ItemPrefab.m_ItemFrame").SetSprite(frame); }

void ItemPrefab::SetItemName(const std::string& name) { Need(m_ItemName, "ItemPrefab.m_ItemName").SetText(name); }

void ItemPrefab::SetItemNum(std::int32_t num) { Need(m_ItemNum, "ItemPrefab.m_ItemNum").SetText(std::to_string(num)); }

void ItemPrefab::SetGray(bool gray) {
  // White is set outright, not restored: a name tinted before SetGray(true) is white after
  // SetGray(false).
  const engine::Color colour = gray ? kGrey : kWhite;
  Need(m_ItemIcon, "ItemPrefab.m_ItemIcon").SetColor(colour);
  Need(m_ItemFrame, "ItemPrefab.m_ItemFrame").SetColor(colour);
  Need(m_ItemName, "ItemPrefab.m_ItemName").SetColor(colour);
  Need(m_ItemNum, "ItemPrefab.m_ItemNum").SetColor(colour);
}

}  // namespace Lobby

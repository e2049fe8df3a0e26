#pragma once
// The reward and item cells of reward, bag and result lists: a picture, a name and a count the
// scripts fill and read back. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class RewardItemPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_qualityImg;
  std::int32_t m_Quality = 0;
  std::int32_t m_ItemId = 0;
  std::string m_ItemName;
  engine::Ref<ui::Text> m_ItemNameTex;
  engine::Ref<ui::Image> m_ItemIcon;
  std::int32_t m_ItemCount = 0;
  engine::Ref<ui::Text> m_ItemCountTex;
  std::int32_t m_IsPeople = 0;  // for the scripts: whether the reward is a hero
  engine::Ref<ui::Image> m_QualityBg;

  // Stores the quality; the frame when assigned, the background when given and assigned.
  void SetQuality(std::int32_t quality, const std::string& frame, const std::optional<std::string>& background);
  void SetItemId(std::int32_t id) noexcept { m_ItemId = id; }
  // Stored; the text when assigned.
  void SetItemName(const std::string& name);
  void SetItemIcon(const std::string& icon);
  // Stored; the decimal text when assigned.
  void SetItemCount(std::int32_t count);
};

class ItemPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_ItemIcon;
  engine::Ref<ui::Text> m_ItemName;
  engine::Ref<ui::Text> m_ItemNum;
  engine::Ref<ui::Image> m_ItemFrame;

  // Every element is needed.
  void SetItemIcon(const std::string& icon);
  void SetItemFrame(const std::string& frame);
  void SetItemName(const std::string& name);
  void SetItemNum(std::int32_t num);
  // Icon, frame, name and number grey (true) or white.
  void SetGray(bool gray);
};

}  // namespace Lobby

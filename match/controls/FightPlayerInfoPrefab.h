#pragma once
// A player line of the match result list, filled by the scripts: name, icon, goal time and goal
// description; SetEnemyMsg lays it out for the opposing side. A player's name shows as it reads,
// never as markup. Main thread only.
#include <string>

#include "lobby/widgets/PlayerBase.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Match {

class FightPlayerInfoPrefab final : public Lobby::PlayerBase {
 public:
  engine::Ref<ui::Text> m_jinqiuTime;
  engine::Ref<ui::Text> m_jinqiuDesc;
  engine::Ref<ui::RectTransform> m_Trans;    // the line
  engine::Ref<ui::RectTransform> m_BgTrans;  // its background
  engine::Ref<ui::Image> m_img1;             // shown for the own side
  engine::Ref<ui::Image> m_img2;             // shown for the opposing side

  void SetJinqiuTimeInfo(const std::string& time);
  void SetJinqiuDesc(const std::string& desc);
  void SetPlayerName(const std::string& name) override;
  // Only when there is both a sprite and an icon image.
  void SetPlayerIcon(const std::string& sprite) override;
  // Background turned (0, 180, 0), line anchored at (760, 0), m_img1 hidden and m_img2 shown.
  void SetEnemyMsg();
};

}  // namespace Match

#pragma once
// The loading-screen card of one player: names, hero picture, position and loading percentage
// (no bar). Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class PlayerInfoPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_Frame;
  engine::Ref<ui::Image> m_HeroIcon;
  engine::Ref<ui::Text> m_PlayerName;
  engine::Ref<ui::Text> m_HeroName;
  engine::Ref<ui::Text> m_Progress;
  engine::Ref<ui::Image> m_Occupation;
  engine::Ref<ui::Text> m_OccupationText;
  std::int32_t m_PlayerId = 0;
  std::int32_t m_LoadingProcess = 0;

  void SetPlayerID(std::int32_t id) noexcept { m_PlayerId = id; }
  // Every element below is needed.
  void SetPlayerName(const std::string& name);
  void SetHeroName(const std::string& name);
  void SetPlayerIcon(const std::string& icon);
  void SetFram(const std::string& frame);
  void SetOccupation(const std::string& icon);
  void SetOccupationText(const std::string& text);
  // Logs "ProGress:   " + p at error level, stores it and shows it followed by "%".
  void SetProgress(std::int32_t p);
};

}  // namespace Lobby

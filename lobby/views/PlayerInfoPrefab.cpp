/*
 * Writes one player's loading details to the card. Each setter goes straight to its widget through
 * Need, and only the percentage is also stored for reading back.
 */
#include "lobby/views/PlayerInfoPrefab.h"

#include <spdlog/spdlog.h>

#include "lobby/views/TileElements.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void PlayerInfoPrefab::SetPlayerName(const std::string& name) {
  // Only the player's name is escaped; SetHeroName and SetOccupationText pass their text on
  // unchanged.
  Need(m_PlayerName, "PlayerInfoPrefab.m_PlayerName").SetText(ui::RichText::Escape(name));
}

void PlayerInfoPrefab::SetHeroName(const std::string& name) { Need(m_HeroName, "PlayerInfoPrefab.m_HeroName").SetText(name); }

void PlayerInfoPrefab::SetPlayerIcon(const std::string& icon) {
  Need(m_HeroIcon, "PlayerInfoPrefab.m_HeroIcon").SetSprite(icon);
}

void PlayerInfoPrefab::SetFram(const std::string& frame) { Need(m_Frame, "PlayerInfoPrefab.m_Frame").SetSprite(frame); }

void PlayerInfoPrefab::SetOccupation(const std::string& icon) {
  Need(m_Occupation, "PlayerInfoPrefab.m_Occupation").SetSprite(icon);
}

void PlayerInfoPrefab::SetOccupationText(const std::string& text) {
  Need(m_OccupationText, "PlayerInfoPrefab.m_OccupationText").SetText(text);
}

void PlayerInfoPrefab::SetProgress(std::int32_t p) {
  spdlog::error("ProGress:   {}", p);
  m_LoadingProcess = p;
  // The number is shown as given, without limits: 45 reads "45%" and 120 reads "120%".
  Need(m_Progress, "PlayerInfoPrefab.m_Progress").SetText(std::to_string(p) + "%");
}

}  // namespace Lobby

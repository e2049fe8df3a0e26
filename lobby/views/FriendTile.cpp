/*
 * Fills the shared parts of a friend tile and connects its main button to one script handle. Some
 * setters go through Need with a name built from Kind(), others skip an unassigned picture. Start
 * hands CallOnClick the member itself, so SetOnClick can still replace the handle afterwards.
 */
#include "lobby/views/FriendTile.h"

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void FriendTile::SetPlayerName(const std::string& name) {
  Need(m_PlayerName, Field("m_PlayerName")).SetText(ui::RichText::Escape(name));
  // Scripts get the raw name back, while a name like "<b>Al</b>" shows its tags as plain
  // characters.
  m_PName = name;
}

void FriendTile::SetPlayerIcon(const std::string& icon) {
  if (m_PlayerIcon) m_PlayerIcon->SetSprite(icon);
}

void FriendTile::SetPlayerFrame(const std::string& frame) { Need(m_PlayerFrame, Field("m_PlayerFrame")).SetSprite(frame); }

void FriendTile::SetPlayerIconState(bool white) {
  Need(m_PlayerIcon, Field("m_PlayerIcon")).SetColor(white ? kWhite : kGrey);
}

void FriendTile::Start() { (void)CallOnClick(m_PlayerInfo.Get(), this, &FriendTile::m_ClickEvent, ClickArgument::ButtonObject); }

void GradedFriendTile::SetPlayerGradePic(const std::string& grade) {
  if (m_PlayerGradePic) m_PlayerGradePic->SetSprite(grade);
}

void GradedFriendTile::ShowSituation() {
  SetShown(m_PlayerName, Field("m_PlayerName"), true);
  SetShown(m_PlayerGradePic, Field("m_PlayerGradePic"), true);
}

}  // namespace Lobby

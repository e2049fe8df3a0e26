/*
 * Adds state lines, request buttons and paired markers to the basic friend tiles. The overrides do
 * their own part and call the base version explicitly, because the base does the shared wiring or
 * shows the shared elements.
 */
#include "lobby/views/FriendTiles.h"

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void FriendHeadPrefab::SetPlayerState(const std::string& state, std::int32_t /*type*/, const std::string& color) {
  Need(m_PlayerState, Field("m_PlayerState")).SetText(ui::RichText::Color(color, state));
}

void FriendHeadPrefab::ShowSituation() {
  SetShown(m_PlayerState, Field("m_PlayerState"), true);
  // SetFriend, SetFuJin and the other situation setters arrive here through the virtual call; the
  // base adds name and grade.
  GradedFriendTile::ShowSituation();
}

void FriendAddYouPrefab::Start() {
  // Wires the main button; without this call m_ClickEvent would never be connected.
  FriendTile::Start();
  (void)CallOnClick(m_Consent.Get(), this, &FriendAddYouPrefab::m_ConsentFunc, ClickArgument::ButtonObject);
  (void)CallOnClick(m_Refuse.Get(), this, &FriendAddYouPrefab::m_RefuseFunc, ClickArgument::ButtonObject);
}

void YouAddFriendPrefab::SetObjActive(bool on) {
  SetShown(YesEmpty, Field("YesEmpty"), on);
  SetShown(NoEmpty, Field("NoEmpty"), !on);
}

void FriendStatusInfoPrefab::SetPlayerState(const std::string& state, std::int32_t type, const std::string& color) {
  Need(m_PlayerState, Field("m_PlayerState")).SetText(ui::RichText::Color(color, state));
  m_FriendState = type;
}

// This tile derives from FriendTile directly, so it has no grade picture to show.
void FriendStatusInfoPrefab::SetFriend() {
  SetShown(m_PlayerState, Field("m_PlayerState"), true);
  SetShown(m_PlayerName, Field("m_PlayerName"), true);
}

}  // namespace Lobby

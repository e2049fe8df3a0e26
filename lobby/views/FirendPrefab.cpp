/*
 * Switches a friend-list entry between its situations and tags its texts with colours. Each
 * situation method passes one full set of flags to Show, which applies all six, so nothing remains
 * visible from the situation before. Start connects the five buttons to their script handles,
 * which may be set before or after it because they are read at click time.
 */
#include "lobby/views/FirendPrefab.h"

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/ui/RichText.h"

namespace Lobby {
namespace {

constexpr const char* kFriendNameColour = "3068d3";
constexpr const char* kOtherNameColour = "5d5d76";

}  // namespace

void FirendPrefab::SetPlayerState(const std::string& state, std::int32_t type, const std::string& color) {
  Need(m_PlayerState, Field("m_PlayerState")).SetText(ui::RichText::Color(color, state));
  m_FriendState = type;
  // Tagged from the plain m_PName, not from the text on display. Type 2, for example, gives
  // kFriendNameColour, as does any type but 0.
  Need(m_PlayerName, Field("m_PlayerName"))
      .SetText(ui::RichText::Color(type != 0 ? kFriendNameColour : kOtherNameColour, m_PName));
}

void FirendPrefab::SetTipInfo(const std::string& tip) { Need(m_TipText, Field("m_TipText")).SetText(tip); }

void FirendPrefab::ChangeSp(const std::string& first, const std::string& second,
                            std::shared_ptr<const engine::SpriteAtlas> atlas) {
  if (!m_spriteAtlas) m_spriteAtlas = std::move(atlas);
  if (!m_spriteAtlas) return;
  // A name the atlas lacks gives no value, and an empty sprite name is passed in its place.
  Need(m_IconBg, Field("m_IconBg")).SetSprite(m_spriteAtlas->GetSprite(first).value_or(""));
  Need(m_IconBg1, Field("m_IconBg1")).SetSprite(m_spriteAtlas->GetSprite(second).value_or(""));
}

void FirendPrefab::Show(Shown shown) {
  SetShown(m_AddBtn, Field("m_AddBtn"), shown.add);
  SetShown(m_DeleteBtn, Field("m_DeleteBtn"), shown.del);
  SetShown(m_Refuse, Field("m_Refuse"), shown.refuse);
  SetShown(m_Consent, Field("m_Consent"), shown.consent);
  SetShown(m_TipText, Field("m_TipText"), shown.tip);
  SetShown(m_PlayerState, Field("m_PlayerState"), shown.state);
}

void FirendPrefab::SetAddFriendState() {
  // Designated initialisers have to follow the order of the fields in Shown, so a new flag goes at
  // the same place in each of these lists.
  Show({.add = true, .del = false, .refuse = false, .consent = false, .tip = false, .state = false});
}

void FirendPrefab::SetFriendResult() {
  Show({.add = false, .del = false, .refuse = true, .consent = true, .tip = false, .state = false});
}

void FirendPrefab::SetFriend() {
  // The only situation that shows the state text; SetPlayerState still writes it in the others,
  // where it stays hidden.
  Show({.add = false, .del = true, .refuse = false, .consent = false, .tip = false, .state = true});
}

void FirendPrefab::Start() {
  // This override replaces the base's Start, whose own set-up runs only through this call.
  FriendTile::Start();
  (void)CallOnClick(m_InviteBtn.Get(), this, &FirendPrefab::m_InviteFunc, ClickArgument::ButtonObject);
  (void)CallOnClick(m_Consent.Get(), this, &FirendPrefab::m_ConsentFunc, ClickArgument::ButtonObject);
  (void)CallOnClick(m_Refuse.Get(), this, &FirendPrefab::m_RefuseFunc, ClickArgument::ButtonObject);
  (void)CallOnClick(m_AddBtn.Get(), this, &FirendPrefab::m_AddFirendFunc, ClickArgument::ButtonObject);
  (void)CallOnClick(m_DeleteBtn.Get(), this, &FirendPrefab::m_DeleteFirendFunc, ClickArgument::ButtonObject);
}

}  // namespace Lobby

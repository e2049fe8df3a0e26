/*
 * Drives one head tile used in several screens. Setters store what scripts read back and update
 * the matching mark, some through Need or SetShown and others only when the element is assigned.
 * Moving between seats also updates the placeholders of both slots, so m_CurParent must always
 * name the slot the tile is in.
 */
#include "lobby/views/PlayerHeadPrefab.h"

#include "lobby/views/TileElements.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace Lobby {
namespace {

void ShowPlaceholder(engine::GameObject* slot, bool shown) {
  // The placeholder has to stay the slot's first child, ahead of any tile placed there. A slot
  // without children is left alone.
  if (engine::Transform* placeholder = slot->GetTransform()->GetChild(0)) placeholder->GetGameObject()->SetActive(shown);
}

}  // namespace

void PlayerHeadPrefab::Awake() {
  if (m_SelectImg) SetSelectState(false);
}

void PlayerHeadPrefab::SetParent(engine::GameObject* slot) {
  if (slot == nullptr) return;
  // The old slot is restored before the new one is hidden. If both are the same slot, its
  // placeholder is shown and then hidden again, which is the right end state; the reverse order
  // would leave it visible under the tile.
  if (m_CurParent) ShowPlaceholder(m_CurParent.Get(), true);
  m_CurParent = slot;
  ShowPlaceholder(slot, false);
  GetTransform()->SetParent(slot->GetTransform(), false);
  // Only a RectTransform has an anchored position; a tile with another transform is still moved
  // but not re-centred.
  if (auto* rect = dynamic_cast<ui::RectTransform*>(GetTransform())) rect->SetAnchoredPosition({0, 0});
}

void PlayerHeadPrefab::SetZhiye(const std::string& position) { Need(m_ZhiYe, "PlayerHeadPrefab.m_ZhiYe").SetText(position); }

void PlayerHeadPrefab::SetMVPShow(bool shown) { SetShown(m_MVP, "PlayerHeadPrefab.m_MVP", shown); }

void PlayerHeadPrefab::SetProgress(std::int32_t p) {
  m_LoadingProcess = p;
  Need(m_Progress, "PlayerHeadPrefab.m_Progress").SetText(std::to_string(p) + "%");
  // For p = 45 the text is "45%" and the fill 0.45. The text is not limited, so 120 reads "120%"
  // over a full bar.
  Need(m_ProgressImg, "PlayerHeadPrefab.m_ProgressImg").SetFillAmount(static_cast<float>(p) / 100.0f);
}

void PlayerHeadPrefab::SetPlayerFrame(const std::string& frame) {
  Need(m_PlayerFrame, "PlayerHeadPrefab.m_PlayerFrame").SetSprite(frame);
}

void PlayerHeadPrefab::SetPlayerIcon(const std::string& icon) {
  if (m_PlayerIcon) m_PlayerIcon->SetSprite(icon);
}

void PlayerHeadPrefab::SetPlayerName(const std::string& name) {
  m_playerName = name;
  if (m_PlayerName) m_PlayerName->SetText(ui::RichText::Escape(name));
}

void PlayerHeadPrefab::SetActive(bool shown) { SetShown(m_PlayerIcon, "PlayerHeadPrefab.m_PlayerIcon", shown); }

void PlayerHeadPrefab::SetPrepareStatus(std::int32_t status) {
  m_PrepareStatus = status;
  SetShown(m_ZhunBei, "PlayerHeadPrefab.m_ZhunBei", status == 1);
}

void PlayerHeadPrefab::SetRoomOwnerFlag(std::int32_t flag) {
  m_RoomOwnerFlag = flag;
  SetShown(roomMasterImg, "PlayerHeadPrefab.roomMasterImg", flag == 1);
}

void PlayerHeadPrefab::SetPlayerNameColor(std::int32_t type) {
  Need(m_PlayerName, "PlayerHeadPrefab.m_PlayerName").SetColor(type != 0 ? kWhite : kGreen);
}

void PlayerHeadPrefab::SetClick(const ::lua::LuaFunction& func) {
  m_Func = func;
  // A nonzero id means the listener exists. Later calls only replace m_Func, which the listener
  // reads through the member, so one press never runs two handles. An id of 0 makes the next call
  // try again.
  if (clickListener_ == 0) clickListener_ = CallOnClick(m_PlayerInfo.Get(), this, &PlayerHeadPrefab::m_Func, ClickArgument::None);
}

void PlayerHeadPrefab::SetQuality(const std::string& frame, std::int32_t quality,
                                  const std::optional<std::string>& background) {
  if (m_Quality) m_Quality->SetSprite(frame);
  m_quality = quality;
  if (m_Bg && background) m_Bg->SetSprite(*background);
}

void PlayerHeadPrefab::SetSelectState(bool selected) {
  if (m_SelectImg) m_SelectImg->GetGameObject()->SetActive(selected);
}

void PlayerHeadPrefab::SetIsMyRole(std::int32_t n) {
  m_IsMyRolePlayer = n;
  if (m_Suo) m_Suo->GetGameObject()->SetActive(n != 1);
}

void PlayerHeadPrefab::Colour(engine::Color colour) {
  // The quality picture is optional in SetQuality but goes through Need here.
  Need(m_PlayerIcon, "PlayerHeadPrefab.m_PlayerIcon").SetColor(colour);
  Need(m_Quality, "PlayerHeadPrefab.m_Quality").SetColor(colour);
  Need(m_PlayerFrame, "PlayerHeadPrefab.m_PlayerFrame").SetColor(colour);
}

void PlayerHeadPrefab::SetAllGray() { Colour(kGrey); }

void PlayerHeadPrefab::SetAllWhite() { Colour(kWhite); }

void PlayerHeadPrefab::SetTipActive(const std::string& tip, bool on) {
  // Without a tip element the first child keeps its state too, so the tile never goes blank with
  // nothing in its place.
  if (!m_TipTex) return;
  m_TipTex->SetText(tip);
  // The tip must not sit inside the first child, or hiding that child would hide the tip as well.
  if (engine::Transform* content = GetTransform()->GetChild(0)) content->GetGameObject()->SetActive(!on);
  m_TipTex->GetGameObject()->SetActive(on);
}

void PlayerHeadPrefab::SetShangChang(bool shown) { SetShown(m_ShangChang, "PlayerHeadPrefab.m_ShangChang", shown); }

void PlayerHeadPrefab::ShowKickButton(bool shown) { SetShown(kickButton, "PlayerHeadPrefab.kickButton", shown); }

}  // namespace Lobby

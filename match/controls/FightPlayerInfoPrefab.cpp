/*
 * Fills one player line of the result list; unset text, image and transform references are
 * skipped, so a template may omit them.
 */
#include "match/controls/FightPlayerInfoPrefab.h"

#include "platform/ui/RichText.h"

namespace Match {

namespace {

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void Show(const engine::Ref<ui::Image>& image, bool show) {
  if (image) image->GetGameObject()->SetActive(show);
}

}  // namespace

void FightPlayerInfoPrefab::SetJinqiuTimeInfo(const std::string& time) { SetText(m_jinqiuTime, time); }

void FightPlayerInfoPrefab::SetJinqiuDesc(const std::string& desc) { SetText(m_jinqiuDesc, desc); }

void FightPlayerInfoPrefab::SetPlayerName(const std::string& name) {
  PlayerBase::SetPlayerName(name);
  // Written after the base call so the escaped form is what stays in the label, and markup
  // characters in a name show as plain text.
  SetText(m_PlayerName, ui::RichText::Escape(name));
}

void FightPlayerInfoPrefab::SetPlayerIcon(const std::string& sprite) {
  // An empty name keeps the present sprite.
  if (!sprite.empty() && m_PlayerIcon) m_PlayerIcon->SetSprite(sprite);
}

void FightPlayerInfoPrefab::SetEnemyMsg() {
  // Half a turn about the vertical axis mirrors the background for the opposing side.
  if (m_BgTrans) m_BgTrans->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  if (m_Trans) m_Trans->SetAnchoredPosition({760.0f, 0.0f});
  Show(m_img1, false);
  Show(m_img2, true);
}

}  // namespace Match

/*
 * Fills in a mail entry and records in the key-value store that it was opened. Start wires the two
 * buttons; a click on the body runs the script handle and then MarkOpened, which SetEmailState
 * also uses with the same key, the object's name. The title and tip setters keep plain copies in
 * title_ and tip_, from which ChangeSp builds its coloured texts.
 */
#include "lobby/views/EmailPrefab.h"

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"
#include "framework/storage/DataManager.h"
#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void EmailPrefab::Awake() {
  if (m_Emailyidu) m_Emailyidu->GetGameObject()->SetActive(false);
}

void EmailPrefab::Start() {
  if (m_BgBtn) {
    const engine::Ref<EmailPrefab> self(this);
    m_BgBtn->onClick.AddListener([self] {
      // Tested at click time, as the entry or the handle may be gone by then; without a live
      // handle the mail is not recorded either.
      if (!self || !self->m_BgFunc.IsAlive()) return;
      const std::string key = self->GetGameObject()->GetName();
      // A local copy, so that a handle that calls SetBgFunc does not replace the function object
      // in use.
      const ::lua::LuaFunction func = self->m_BgFunc;
      Corvane::CallScriptCallback(func, self->GetGameObject());
      MarkOpened(key);
    });
  }
  (void)CallOnClick(m_PlayerBtn.Get(), this, &EmailPrefab::m_PlayerFunc, ClickArgument::None);
}

void EmailPrefab::SetEmailIcon(const std::string& sprite) { Need(m_BgIcon, "EmailPrefab.m_BgIcon").SetSprite(sprite); }

void EmailPrefab::SetPlayerIcon(const std::string& sprite) {
  Need(m_PlayerIcon, "EmailPrefab.m_PlayerIcon").SetSprite(sprite);
}

void EmailPrefab::SetFirendFrame(const std::string& sprite) {
  Need(m_PlayerFrame, "EmailPrefab.m_PlayerFrame").SetSprite(sprite);
}

void EmailPrefab::SetPlayerName(const std::string& name) {
  // Escaped so that markup typed into a player's name shows as plain characters instead of styling
  // the text.
  Need(m_PlayerName, "EmailPrefab.m_PlayerName").SetText(ui::RichText::Escape(name));
}

void EmailPrefab::SetEmailTittle(const std::string& title) {
  Need(m_EmailTittle, "EmailPrefab.m_EmailTittle").SetText(title);
  // Stored without tags for ChangeSp. Setting a title after ChangeSp shows it untagged until
  // ChangeSp runs again.
  title_ = title;
}

void EmailPrefab::SetTip(const std::string& tip) {
  Need(m_Tip, "EmailPrefab.m_Tip").SetText(tip);
  tip_ = tip;
}

void EmailPrefab::SetState(std::int32_t kind) {
  if (kind != 1 && kind != 2) return;
  const bool system = kind == 1;
  SetShown(m_PlayerFrame, "EmailPrefab.m_PlayerFrame", !system);
  SetShown(m_Tip, "EmailPrefab.m_Tip", system);
  SetShown(m_BgIcon, "EmailPrefab.m_BgIcon", system);
}

void EmailPrefab::SetEmailState() { MarkOpened(GetGameObject()->GetName()); }

void EmailPrefab::MarkOpened(const std::string& key) {
  Corvane::DataManager* store = Corvane::DataManager::Instance;
  if (store == nullptr) {
    spdlog::error("EmailPrefab: no key-value store to record the opened mail \"{}\"", key);
    return;
  }
  // Writes only when no positive value is stored, so opening the mail again causes no further
  // save.
  if (store->GetIntData(key, false) <= 0) store->SaveIntDate(key, 1, false);
}

void EmailPrefab::ChangeSp(const std::string& first, const std::string& second, const std::string& third,
                           std::shared_ptr<const engine::SpriteAtlas> atlas, const std::string& color) {
  // Later calls may pass a null atlas, since the one kept from before is used.
  if (!m_spriteAtlas) m_spriteAtlas = std::move(atlas);
  if (!m_spriteAtlas) return;
  Need(m_bg1, "EmailPrefab.m_bg1").SetSprite(m_spriteAtlas->GetSprite(first).value_or(""));
  Need(m_bg2, "EmailPrefab.m_bg2").SetSprite(m_spriteAtlas->GetSprite(second).value_or(""));
  Need(m_bg3, "EmailPrefab.m_bg3").SetSprite(m_spriteAtlas->GetSprite(third).value_or(""));
  Need(m_EmailTittle, "EmailPrefab.m_EmailTittle").SetText(ui::RichText::Color(color, title_));
  Need(m_Tip, "EmailPrefab.m_Tip").SetText(ui::RichText::Color(color, tip_));
}

}  // namespace Lobby

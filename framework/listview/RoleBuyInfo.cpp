/*
 * Fills a list item with values and connects its two buttons to script functions. The value
 * setters pass over an element that is not set, while the two visibility methods share ShowOrHide,
 * which insists on it.
 */
#include "framework/listview/RoleBuyInfo.h"

#include <stdexcept>

#include "framework/behaviour/ScriptCallback.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

template <class T>
void ShowOrHide(const engine::Ref<T>& element, const char* name, bool show) {
  // The name is in the message so that the exception tells which field of the template is empty.
  if (!element) throw std::logic_error(std::string("RoleBuyInfo.") + name + " is not set");
  element->GetGameObject()->SetActive(show);
}

}  // namespace

void RoleBuyInfo::SetRoleIco(const std::string& sprite) {
  if (m_RoleIco) m_RoleIco->SetSprite(sprite);
}

void RoleBuyInfo::SetRoleName(const std::string& name) {
  if (m_RoleNameText) m_RoleNameText->SetText(name);
  // Kept even without a text element, so the field holds the latest name either way.
  m_RoleName = name;
}

void RoleBuyInfo::SetCoinIco(const std::string& sprite) {
  if (m_CoinIco) m_CoinIco->SetSprite(sprite);
}

void RoleBuyInfo::SetRolePrice(std::int32_t price) {
  if (m_RolePriceText) m_RolePriceText->SetText(std::to_string(price));
  m_RolePrice = price;
}

void RoleBuyInfo::SetBuyRoleText(const std::string& text) {
  if (m_BuyRoleText) m_BuyRoleText->SetText(text);
}

// True shows the icon, whatever the method's name suggests: the flag goes straight to SetActive.
void RoleBuyInfo::SetCoinIcoHide(bool show) { ShowOrHide(m_CoinIco, "m_CoinIco", show); }

void RoleBuyInfo::SetRolePriceTextHide(bool show) { ShowOrHide(m_RolePriceText, "m_RolePriceText", show); }

void RoleBuyInfo::Start() {
  engine::Ref<RoleBuyInfo> self(this);
  const auto listen = [&self](const engine::Ref<ui::Button>& button, ::lua::LuaFunction RoleBuyInfo::*func) {
    // An unset button is passed over without a log entry.
    if (!button) return;
    engine::Ref<engine::GameObject> target(button->GetGameObject());
    button->onClick.AddListener([self, target, func] {
      if (self) CallScriptCallbackIfAlive((*self).*func, target.Get());
    });
  };
  listen(m_BgBtn, &RoleBuyInfo::m_BgBtnFunc);
  listen(m_BuyRoleBtn, &RoleBuyInfo::m_BuyRoleBtnFunc);
}

}  // namespace Corvane

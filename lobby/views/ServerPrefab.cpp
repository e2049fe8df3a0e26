/*
 * Fills one server row; each text is written only when its element is assigned, while the name and
 * address are stored in any case.
 */
#include "lobby/views/ServerPrefab.h"

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void ServerPrefab::SetServerName(const std::string& name, const std::string& address) {
  m_ServerName = name;
  m_ServerUrl = address;
  if (m_ServerNameText) m_ServerNameText->SetText(name);
}

void ServerPrefab::SetLuaFunc(const ::lua::LuaFunction& func) {
  if (!func.IsAlive()) return;
  ui::Button& button = Need(m_Btn, "ServerPrefab.m_Btn");
  // CallOnClick adds a listener, so without this clearing a second call would leave two and one
  // click would call the handle twice.
  button.onClick.RemoveAllListeners();
  m_Func = func;
  (void)CallOnClick(&button, this, &ServerPrefab::m_Func, ClickArgument::ButtonComponent);
}

void ServerPrefab::SetLiuChang(const std::string& text, const std::string& color) {
  if (m_LiuChang) m_LiuChang->SetText(ui::RichText::Color(color, text));
}

void ServerPrefab::SetTuijian(const std::string& text) {
  if (m_Tuijian) m_Tuijian->SetText(text);
}

}  // namespace Lobby

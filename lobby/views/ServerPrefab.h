#pragma once
// One game server of the server list: its name and address for the scripts, a load status and a
// recommendation tag, and one button whose click calls the handle last set with the button
// component. Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class ServerPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> m_ServerNameText;
  std::string m_ServerName;
  std::string m_ServerUrl;
  engine::Ref<ui::Button> m_Btn;
  engine::Ref<ui::Text> m_Tuijian;
  engine::Ref<ui::Text> m_LiuChang;

  // Stores both; the name text when assigned.
  void SetServerName(const std::string& name, const std::string& address);
  // An alive handle replaces every listener code added to the button by one that calls it with the
  // button; any other leaves the button as it is. The button is needed.
  void SetLuaFunc(const ::lua::LuaFunction& func);
  // The text tagged with the colour, when assigned.
  void SetLiuChang(const std::string& text, const std::string& color);
  void SetTuijian(const std::string& text);

 private:
  ::lua::LuaFunction m_Func;
};

}  // namespace Lobby

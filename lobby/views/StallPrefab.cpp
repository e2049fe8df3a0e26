/*
 * Keeps one number on show and gives one script handle to both buttons; a click changes m_Stall
 * only through that script.
 */
#include "lobby/views/StallPrefab.h"

#include "lobby/views/TileElements.h"

namespace Lobby {

void StallPrefab::AddOnClick(const ::lua::LuaFunction& func) {
  first_.Set(m_Btn1.Get(), func, ClickArgument::ButtonComponent);
  second_.Set(m_Btn2.Get(), func, ClickArgument::ButtonComponent);
}

void StallPrefab::SetStall(std::int32_t stall) {
  m_Stall = stall;
  Need(m_T, "StallPrefab.m_T").SetText(std::to_string(stall));
}

}  // namespace Lobby

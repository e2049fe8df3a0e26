/*
 * Drives one two-look tab: SetInfo fills both looks at once, SetState then picks which of them is
 * visible, and SetNowStateClick routes the button's click to a script handle.
 */
#include "lobby/views/TagStatePrefab.h"

#include "lobby/views/TileElements.h"

namespace Lobby {
void TagStatePrefab::SetNowStateClick(const ::lua::LuaFunction& func) {
  click_.Set(m_NowButton.Get(), func, ClickArgument::ButtonComponent);
}

void TagStatePrefab::SetInfo(const std::optional<std::string>& selected, const std::optional<std::string>& unselected,
                             const std::string& text) {
  // Without a selected sprite, a given unselected one is ignored too. With a selected sprite
  // alone, the other image is set to the empty name.
  if (selected) {
    Need(m_SelectImg, "TagStatePrefab.m_SelectImg").SetSprite(*selected);
    Need(m_NowImg, "TagStatePrefab.m_NowImg").SetSprite(unselected.value_or(""));
  }
  Need(m_SelectTex, "TagStatePrefab.m_SelectTex").SetText(text);
  Need(m_NowTex, "TagStatePrefab.m_NowTex").SetText(text);
}

void TagStatePrefab::SetState(bool selected) {
  SetShown(m_SelectObj, "TagStatePrefab.m_SelectObj", selected);
  SetShown(m_NowObj, "TagStatePrefab.m_NowObj", !selected);
}

}  // namespace Lobby

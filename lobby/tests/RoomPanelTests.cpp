/*
 * Drives a room settings dropdown from script and checks that choosing an option leaves just the
 * matching page active. The screen is assembled and activated first, then a script adds a third
 * page, and later steps read the pages' active flags as a string such as 010.
 */
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/UIOpenRoomConfigManager.h"
#include "platform/ui/Dropdown.h"

namespace Lobby {
namespace {

class RoomPanels : public testing_support::LobbyScriptFixture {};

TEST_F(RoomPanels, RoomScreenDropdownShowsTheChosenOptionPage) {
  engine::GameObject* screen = Tile("CreateRoom");
  auto* room = screen->AddComponent<UIOpenRoomConfigManager>();
  room->dropdown = Part<ui::Dropdown>("Pages", screen);
  DropdownItem* pages[3];
  const char* titles[] = {"Mode", "Pitch", "Rules"};
  for (int i = 0; i < 3; ++i) {
    pages[i] = Part<engine::GameObject>(titles[i], screen)->AddComponent<DropdownItem>();
    pages[i]->opTitleStr = titles[i];
  }
  // Two pages are listed up front and the third comes through AddConfig, so the single listener
  // checked below shows that growing the list does not stack another.
  room->dropdownItemList = {pages[0], pages[1]};
  screen->SetActive(true);
  SetGlobal("room", room);
  SetGlobal("rules", pages[2]);
  Frame();

  Run("room:AddConfig(rules)");
  EXPECT_EQ(room->dropdown->Options(), (std::vector<std::string>{"Mode", "Pitch", "Rules"}));
  EXPECT_EQ(room->dropdown->onValueChanged.ListenerCount(), 1u);
  auto shown = [&] {
    std::string s;
    for (DropdownItem* page : pages) s += page->GetGameObject()->ActiveSelf() ? "1" : "0";
    return s;
  };
  room->dropdown->SetValue(2);
  EXPECT_EQ(shown(), "001");
  room->dropdown->onValueChanged.Invoke(3);  // past the pages: all hidden
  EXPECT_EQ(shown(), "000");
  room->dropdown->SetValue(1);
  EXPECT_EQ(shown(), "010");

  // Shown again: the first page too; hidden: every page.
  screen->SetActive(false);
  EXPECT_EQ(shown(), "000");
  // Turned on by hand while the screen is off: activation then adds the first page and leaves this
  // one alone, giving 101.
  pages[2]->GetGameObject()->SetActive(true);
  screen->SetActive(true);
  EXPECT_EQ(shown(), "101");
  EXPECT_EQ(Run("return #room.dropdownItemList .. ' ' .. room.dropdownItemList[3].opTitleStr"), "3 Rules");
}

}  // namespace
}  // namespace Lobby

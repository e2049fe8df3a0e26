#pragma once
// The option pages of the room-creation screen: the dropdown lists the pages by title, and choosing
// an entry shows that page and hides the others (an index past the pages hides them all). Enabling
// the screen shows the first page again (a page shown before stays shown until the dropdown next
// changes); disabling it hides every page. Main thread only.
#include <vector>

#include "lobby/widgets/DropdownItem.h"
#include "platform/engine/Component.h"
#include "platform/ui/Dropdown.h"

namespace Lobby {

class UIOpenRoomConfigManager : public engine::Behaviour {
 public:
  engine::Ref<ui::Dropdown> dropdown;
  std::vector<engine::Ref<DropdownItem>> dropdownItemList;

  // The dropdown's options become the pages' titles, in list order, and the page switch becomes its
  // only value-changed listener (every other one code added is removed). Without a dropdown nothing
  // happens.
  void UpdateUI();
  // Appends the page and updates the dropdown.
  void AddConfig(DropdownItem* page);

 protected:
  void OnEnable() override;
  void Start() override { UpdateUI(); }
  void OnDisable() override;

 private:
  void ShowPage(int index);
};

}  // namespace Lobby

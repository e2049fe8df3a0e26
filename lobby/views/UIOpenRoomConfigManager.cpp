/*
 * Keeps a dropdown in step with a list of option pages and shows the page that is chosen. UpdateUI
 * rebuilds the options and the listener from the list, and the listener passes the chosen index to
 * ShowPage. This relies on option and page positions being equal, so code that changes the list
 * directly must call UpdateUI afterwards.
 */
#include "lobby/views/UIOpenRoomConfigManager.h"

#include <string>

#include "platform/engine/GameObject.h"

namespace Lobby {

void UIOpenRoomConfigManager::UpdateUI() {
  if (!dropdown) return;
  // Without this, repeated calls, such as one for each AddConfig, would stack up listeners.
  dropdown->onValueChanged.RemoveAllListeners();
  std::vector<std::string> titles;
  // An empty entry still gets a blank title; leaving it out would shift the later options away
  // from their pages.
  for (const engine::Ref<DropdownItem>& page : dropdownItemList) titles.push_back(page ? page->opTitleStr : std::string());
  dropdown->SetOptions(std::move(titles));
  const engine::Ref<UIOpenRoomConfigManager> self(this);
  dropdown->onValueChanged.AddListener([self](int index) {
    if (self) self->ShowPage(index);
  });
}

void UIOpenRoomConfigManager::AddConfig(DropdownItem* page) {
  dropdownItemList.emplace_back(page);
  UpdateUI();
}

void UIOpenRoomConfigManager::ShowPage(int index) {
  for (const engine::Ref<DropdownItem>& page : dropdownItemList)
    if (page) page->GetGameObject()->SetActive(false);
  // The sign is tested first because a negative index would become a huge value in the cast.
  if (index >= 0 && static_cast<std::size_t>(index) < dropdownItemList.size())
    if (const engine::Ref<DropdownItem>& page = dropdownItemList[static_cast<std::size_t>(index)])
      page->GetGameObject()->SetActive(true);
}

void UIOpenRoomConfigManager::OnEnable() {
  UpdateUI();
  if (!dropdownItemList.empty() && dropdownItemList.front()) dropdownItemList.front()->GetGameObject()->SetActive(true);
}

void UIOpenRoomConfigManager::OnDisable() {
  for (const engine::Ref<DropdownItem>& page : dropdownItemList)
    if (page) page->GetGameObject()->SetActive(false);
}

}  // namespace Lobby

/*
 * Switches flag objects from bus records. Both managers share the lookup in TeamFlagObjects and
 * differ in their filter: one accepts records for the player id given to Init, the other takes
 * them without an id check.
 */
#include "match/hud/UICanvasTeamFlagManager.h"

#include "net/DisPatcherCommonClass.h"

namespace Match {

using Corvane::DisPatcherCommonClass;

engine::GameObject* TeamFlagObjects::Of(std::int32_t type) const noexcept {
  switch (static_cast<TeamFlagType>(type)) {
    case TeamFlagType::Self:
      return selfTeamFlagObj.Get();
    case TeamFlagType::MyTeam:
      return myTeamFlagObj.Get();
    case TeamFlagType::Enemy:
      return otherTeamFlagObj.Get();
  }
  // Numbers outside the enum end up here, and Show then does nothing.
  return nullptr;
}

void TeamFlagObjects::Show(std::int32_t type, bool show) const {
  if (engine::GameObject* flag = Of(type)) flag->SetActive(show);
}

void TeamFlagObjects::HideAll() const {
  for (std::int32_t type : {0, 1, 2}) Show(type, false);
}

void UICanvasTeamFlagManager::Init(std::int32_t id) {
  playerId = id;
  HideAll();
}

void UICanvasTeamFlagManager::OnEnable() {
  bus_.Add(DisPatcherCommonClass::m_ShowOrHideCurrentTeamFlag,
           BusListeners::Handler::Bind<&UICanvasTeamFlagManager::ShowOrHideCurrentTeamFlag>(this));
}

void UICanvasTeamFlagManager::ShowOrHideCurrentTeamFlag(const std::any& payload) {
  const auto* record = std::any_cast<ShowOrHideTeamFlag>(&payload);
  if (record == nullptr || record->playerId != playerId) return;
  // Touches one flag only; a flag of another type shown earlier stays until its own hide record or
  // Init.
  Show(static_cast<std::int32_t>(record->type), record->show);
}

void UICanvasTeamFlagLocalManager::OnEnable() {
  bus_.Add(DisPatcherCommonClass::m_ShowOrHideLocalTeamFlag,
           BusListeners::Handler::Bind<&UICanvasTeamFlagLocalManager::ShowOrHideLocalTeamFlag>(this));
}

void UICanvasTeamFlagLocalManager::ShowOrHideLocalTeamFlag(const std::any& payload) {
  const auto* record = std::any_cast<ShowOrHideTeamFlag>(&payload);
  if (destory || record == nullptr) return;
  // Passed as a number because this record has its own enum type, so its values must stay in step
  // with TeamFlagType.
  Show(static_cast<std::int32_t>(record->type), record->show);
}

}  // namespace Match

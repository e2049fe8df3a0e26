/*
 * Reacts to stand-position records that are broadcast to the markers: a matching one sets this
 * line's state, and one for another marker hides it, even if that record itself says hide.
 */
#include "match/hud/UICanvasStandPositionLineManager.h"

#include "net/DisPatcherCommonClass.h"
#include "platform/engine/GameObject.h"

namespace Match {

void UICanvasStandPositionLineManager::OnEnable() {
  bus_.Add(Corvane::DisPatcherCommonClass::m_ShowOrHideStandPositionLine,
           BusListeners::Handler::Bind<&UICanvasStandPositionLineManager::ShowOrHideStandPositionLine>(this));
}

bool UICanvasStandPositionLineManager::Matches(const ShowOrHideStandPositionLineSet& record) const noexcept {
  if (record.roleStandPositionEnum != roleStandPositionEnum) return false;
  // The second-half test is plain inequality, so a record with any flag other than this marker's
  // own passes.
  return record.isFristHalf ? record.teamFlag == teamFlag : record.teamFlag != teamFlag;
}

void UICanvasStandPositionLineManager::ShowOrHideStandPositionLine(const std::any& payload) {
  const auto* record = std::any_cast<ShowOrHideStandPositionLineSet>(&payload);
  UICanvasPassBallLine* line = roleStandPositionEnumLine.Get();
  if (record == nullptr || line == nullptr) return;
  if (Matches(*record)) {
    line->ChangeState(record->show, targetTran.Get());
  } else if (line->GetGameObject()->ActiveSelf()) {
    line->ChangeState(false, nullptr);
  }
}

}  // namespace Match

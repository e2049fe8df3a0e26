/*
 * Passes a pass-line record on to the line only when it names the local player.
 */
#include "match/hud/UICanvasPassBallLineManager.h"

#include "match/services/MatchViewServices.h"

namespace Match {

void UICanvasPassBallLineManager::UpdatePassBallLine(const std::any& payload) {
  // The pointer form of any_cast gives null for an empty payload or another type instead of
  // throwing.
  const auto* record = std::any_cast<ShowOrHidePassBallLine>(&payload);
  const MatchViewServices* services = MatchViewServices::Current();
  if (destroy || record == nullptr || services == nullptr || !uICanvasPassBallLine) return;
  if (record->playerId != services->LocalPlayer().playerId) return;
  if (record->show) {
    uICanvasPassBallLine->ChangeState(true, record->transform.Get());
  } else {
    uICanvasPassBallLine->ChangeState(false, nullptr);
  }
}

}  // namespace Match

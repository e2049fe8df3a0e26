#pragma once
// UICanvasStandPositionLineManager: one stand-position marker's line. A bus 10109 record for its
// position and its team (in the first half; the other team in the second, as the ends swap) shows
// or hides the line toward targetTran; a record for another marker hides an active line. Other
// payloads are ignored. Main thread only.
#include <any>

#include "match/bus/MatchBusPayloads.h"
#include "match/hud/BusListeners.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "sim/record/Enums.h"

namespace Match {

class UICanvasStandPositionLineManager : public engine::Behaviour {
 public:
  using ShowOrHideStandPositionLineSet = Match::ShowOrHideStandPositionLineSet;

  Sim::TeamFlag teamFlag = Sim::TeamFlag::None;
  Sim::RoleStandPositionEnum roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
  engine::Ref<UICanvasPassBallLine> roleStandPositionEnumLine;
  engine::Ref<engine::Transform> targetTran;

  void ShowOrHideStandPositionLine(const std::any& payload);
  [[nodiscard]] bool Matches(const ShowOrHideStandPositionLineSet& record) const noexcept;

 protected:
  void OnEnable() override;
  void OnDisable() override { bus_.Clear(); }

 private:
  BusListeners bus_;
};

}  // namespace Match

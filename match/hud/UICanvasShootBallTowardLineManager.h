#pragma once
// UICanvasShootBallTowardLineManager: feeds the shot line from the shoot pad's events on the
// in-match bus while enabled: 10103 direction (engine::Vector3, the pad's x, y), 10107 show (bool),
// 10108 pass mode (bool), 10104 shot scale (float), 10102 pass target (engine::Transform*, or an
// empty payload for none). A payload of another type is ignored; once destroyed it ignores
// everything. Main thread only.
#include <any>

#include "match/hud/HudListeners.h"
#include "match/hud/UICanvasShootBallTowardLine.h"

namespace Match {

class UICanvasShootBallTowardLineManager : public HudBusListener {
 public:
  engine::Ref<UICanvasShootBallTowardLine> uICanvasShootBallTowardLine;
  float shootBallLineScale = 0.2f;
  bool isPassBall = false;

  void SendDataShootDir(const std::any& payload);
  void ShowOrHideShootBallTowardLine(const std::any& payload);
  void SetShootBallTowardLineToPassBallState(const std::any& payload);
  void SendDataOpShootScale(const std::any& payload);
  void SendDataPassBallRoleTran(const std::any& payload);

 protected:
  void OnEnable() override;
};

}  // namespace Match

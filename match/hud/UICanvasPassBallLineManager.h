#pragma once
// UICanvasPassBallLineManager: shows its line toward the transform of a ShowOrHidePassBallLine
// record meant for the local player, or hides it. It listens to nothing: callers (scripts) hand it
// the record through UpdatePassBallLine. Other payloads are ignored, and everything once destroyed.
// Main thread only.
#include <any>
#include <cstdint>

#include "match/hud/UICanvasPassBallLine.h"

namespace Match {

class UICanvasPassBallLineManager : public engine::Behaviour {
 public:
  struct ShowOrHidePassBallLine {
    bool show = false;
    std::int32_t playerId = 0;
    engine::Ref<engine::Transform> transform;
  };

  engine::Ref<UICanvasPassBallLine> uICanvasPassBallLine;
  bool destroy = false;

  void UpdatePassBallLine(const std::any& payload);

 protected:
  void OnDestroy() override { destroy = true; }
};

}  // namespace Match

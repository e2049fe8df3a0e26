#pragma once
// GameTimeCtrl: the match clock. EventGameTime reports the seconds left in the simulated half; the
// clock shows them scaled to a real football half (GameDataConfig: realGameTime for gameTime), as
// "MM:SS". Main thread only.
#include <cstdint>

#include "match/hud/HudListeners.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Match {

class GameTimeCtrl : public HudEventListener {
 public:
  // The match-length settings' defaults, used while no GameDataConfig exists.
  static constexpr double kDefaultGameTime = 300.0;
  static constexpr double kDefaultRealGameTime = 2700.0;

  engine::Ref<ui::Text> gameTimeText;

  // Whole seconds of football time for `remaining` simulated seconds: realGameTime x remaining /
  // gameTime, truncated. Time left below 0 (or not a number) shows as 0; without a usable scale
  // (gameTime or realGameTime not above 0) the simulated seconds are shown as they are.
  [[nodiscard]] static std::int64_t ShownSeconds(double remaining, double gameTime, double realGameTime) noexcept;

 protected:
  void OnEnable() override;
};

}  // namespace Match

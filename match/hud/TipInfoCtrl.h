#pragma once
// TipInfoCtrl: the centre tip of the match screen. Its background shows from a goal, a kick-off
// reset or half time until play resumes (EventOpenBall) or the game ends; the text names the
// scoring team, counts the kick-off down and announces half time with the break's countdown.
// Main thread only.
#include <string>
#include <string_view>

#include "match/hud/HudListeners.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Match {

class TipInfoCtrl : public HudEventListener {
 public:
  static constexpr std::string_view kRedGoal = "红队进球";
  static constexpr std::string_view kBlueGoal = "蓝队进球";
  static constexpr std::string_view kHalfTime = "中场休息";

  engine::Ref<ui::Text> tipInfoText;
  engine::Ref<engine::GameObject> bg;

 protected:
  void OnEnable() override;

 private:
  void ShowBackground(bool show);
  void SetText(std::string text);
};

}  // namespace Match

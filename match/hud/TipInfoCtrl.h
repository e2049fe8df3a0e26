#pragma once
// TipInfoCtrl: the centre tip of the match screen. Its background shows from a goal, a kick-off
// reset or half time until play resumes (EventOpenBall) or the game ends; the text names the
// scoring team, counts the kick-off down and announces half time with the break's countdown.
// Main thread only.
#include <string>
#include <string_view>

#include "match/services/SimEventSubscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Match {

class TipInfoCtrl : public engine::Behaviour {
 public:
  static constexpr std::string_view kRedGoal = "红队进球";
  static constexpr std::string_view kBlueGoal = "蓝队进球";
  static constexpr std::string_view kHalfTime = "中场休息";

  TipInfoCtrl() : events_(this) {}

  engine::Ref<ui::Text> tipInfoText;
  engine::Ref<engine::GameObject> bg;

 protected:
  void OnEnable() override;
  void OnDisable() override { events_.Clear(); }

 private:
  void ShowBackground(bool show);
  void SetText(std::string text);
  SimEventSubscription events_;
};

}  // namespace Match

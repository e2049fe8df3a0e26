#pragma once
// The blinking tip of the new-hero and winning-team cut-scenes: hidden at the first frame, shown
// after waitTime seconds and then fading out and in forever (3 s a cycle); when the player goes on
// (CallLua, only while the tip shows) it hides again, the wait starts over and the scripts are told
// to close the cut-scene: NewRoleTimeline calls TimelineManager.CloseTimelineByNewRole,
// WinTeamTimeline UIGameResultCtrl.CloseAnima. Main thread only.
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Presentation {

class TipTimeline : public engine::Behaviour {
 public:
  float waitTime = 3;
  float nowTime = 0;
  bool showTip = false;
  engine::Ref<ui::Text> tipText;
  tween::Tween doT;

  void CallLua();

  // "waitTime"; "tipText": path below this object of the tip's text.
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  TipTimeline(const char* module, const char* function) : module_(module), function_(function) {}
  void Start() override;
  void Update() override;
  void OnDestroy() override { doT.Kill(); }

 private:
  void SetTipShown(bool shown);
  const char* module_;
  const char* function_;
  std::string tipPath_;
};

class NewRoleTimeline final : public TipTimeline {
 public:
  NewRoleTimeline() : TipTimeline("TimelineManager", "CloseTimelineByNewRole") {}
};

class WinTeamTimeline final : public TipTimeline {
 public:
  WinTeamTimeline() : TipTimeline("UIGameResultCtrl", "CloseAnima") {}
};

}  // namespace Presentation

#pragma once
// Relays animation events of the reward and treasure-box screens to script functions (each
// operation below calls the functions named beside it, without arguments), and steps a three-state
// idle cycle of its animator: the first event selects idle 1, later ones alternate idle 3 and 4.
// The animation events name the operations; the scripts may call them too. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/animation/Animator.h"

namespace Presentation {

class CallLuaFunctionEffect : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Animator> ani;  // its own when not set
  int state = 1;

  void PlayEffect();               // UIGetRewardOpenBox.PlayEffect
  void ShowItemInfo();             // UIGetRewardOpenBox.ShowItemInfo, then .PlayOpenOverEffect
  void PlaySecondOpeningEffect();  // UIGetRewardOpenBox.PlaySecondOpeningEffect
  void PlayBox1Effect();           // UITreasureBoxCtrl.PlayEffect1
  void PlayBox2Effect();           // UITreasureBoxCtrl.PlayEffect2
  void JumpAni();                  // UIGetRewardCtrl.SetJump
  void PlayTimelineByNewRole();    // UIGetRewardOpenBox.PlayTimelineByNewRole
  void ChangeState();

  // Calls the operation the event names; other names are ignored.
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace Presentation

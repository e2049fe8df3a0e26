#pragma once
// GoalAnimatorManager: on a goal; PlayGoalAnimator (called by the scripts) plays the net's shake,
// the animator state "YaoHuang" of the goal's animator (taken at the first frame). Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/animation/Animator.h"

namespace Match {

class GoalAnimatorManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kShakeState = "YaoHuang";

  engine::Ref<engine::Animator> goalAnimator;

  void PlayGoalAnimator() {
    if (engine::Animator* animator = goalAnimator.Get()) animator->Play(kShakeState);
  }

 protected:
  void Start() override { goalAnimator = GetGameObject()->GetComponent<engine::Animator>(); }
};

}  // namespace Match

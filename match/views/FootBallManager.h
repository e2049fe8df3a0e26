#pragma once
// FootBallManager: the view of the ball on the ball's scene object (with its Animator). It mirrors
// the simulation's ball state (EventFSMBallAnimator: HoldBallWalk while carried, Idle otherwise) on
// the ball's animator state machine, outlines the ball in the holder's team colour while somebody
// holds it (EventFootBallRight, every tick: green for the local player's team, red for the other),
// and registers the ball's scene object with the match's model registry. Main thread only.
//
// Layout: the visible mesh is the child at index 1, with a skinned mesh renderer whose first
// material has "_HaloOutlineColor" and "_HaloOutlineWidth".
#include <memory>

#include "match/animator/FSMAnimatorManagerBase.h"
#include "match/services/SimEventSubscription.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/rendering/Material.h"
#include "sim/io/Events.h"

namespace Match {

class FootBallManager : public engine::Behaviour {
 public:
  static constexpr int kModelChild = 1;

  FootBallManager() : events_(this) {}

  std::shared_ptr<FSMAnimatorManagerBase> fSMAnimatorManager;
  engine::Ref<engine::GameObject> model;
  engine::Color color{};  // the last outline colour chosen

  // EventFSMBallAnimator: a state the ball's machine holds is played; others are ignored.
  void UpdateAnimator(const Sim::EventFSMBallAnimator& event);
  // EventFootBallRight: team 0 hides the outline; else it is shown in the holder's team colour.
  void UpdateFootBallOutLine(const Sim::EventFootBallRight& event);
  void ShowFootBallFlagOutLine(bool show);
  // Records the colour in `color` without applying it.
  void SetFootBallFlagOutLineColor(bool isEnemy);
  // Finds `model` when it is not set.
  void GetModel();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] std::shared_ptr<engine::Material> OutlineMaterial();
  SimEventSubscription events_;
};

}  // namespace Match

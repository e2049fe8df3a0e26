#pragma once
// The hero states that do more than switch their bool, one class per behaviour:
// - ReleaseUpperBody: after its bool goes on, ends any upper-body animation
//   (PVPRoleManager.ChangeStateUpBody(machine, None, false));
// - HideGiveMeBallLines: as ReleaseUpperBody, then hides the role's give-me-ball lines (bus 10101
//   {false, player id});
// - PickBallMove: the script call and bus event of HideGiveMeBallLines only; its bool is never
//   touched, so entering it only clears the bool of the state left;
// - BeGrabbed: hides the local controls after its bool goes on (bus 10010 {false, player id}) and
//   shows them after it goes off (10010 {true, player id});
// - FaceBall: while the upper-body layer (1) plays "GiveMeBall" short of its end, turns the model
//   toward the ball every frame, else back toward its own facing; on exit its local rotation is
//   reset.
// Main thread only.
#include "match/animator/FSMAnimatorBase.h"

namespace Match {

class FSMAnimatorStateReleaseUpperBody : public FSMAnimatorBase {
 public:
  using FSMAnimatorBase::FSMAnimatorBase;
  void Start() override;
};

class FSMAnimatorStateHideGiveMeBallLines : public FSMAnimatorStateReleaseUpperBody {
 public:
  using FSMAnimatorStateReleaseUpperBody::FSMAnimatorStateReleaseUpperBody;
  void Start() override;

 protected:
  void ReleaseAndHideLines();
};

class FSMAnimatorStatePickBallMove : public FSMAnimatorStateHideGiveMeBallLines {
 public:
  using FSMAnimatorStateHideGiveMeBallLines::FSMAnimatorStateHideGiveMeBallLines;
  void Start() override { ReleaseAndHideLines(); }
  void Exit() override {}
};

class FSMAnimatorStateBeGrabbed : public FSMAnimatorBase {
 public:
  using FSMAnimatorBase::FSMAnimatorBase;
  void Start() override;
  void Exit() override;
};

class FSMAnimatorStateFaceBall : public FSMAnimatorBase {
 public:
  static constexpr int kUpperBodyLayer = 1;
  static constexpr float kTurnRate = 6.0f;  // share of the way per second

  using FSMAnimatorBase::FSMAnimatorBase;
  void Update() override;
  void Exit() override;
};

}  // namespace Match

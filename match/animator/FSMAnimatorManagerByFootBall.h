#pragma once
// The ball's machine: Idle, HoldBallWalk and TestFancy, each switching only its bool.
#include "match/animator/FSMAnimatorManagerBase.h"

namespace Match {

class FSMAnimatorManagerByFootBall : public FSMAnimatorManagerBase {
 public:
  explicit FSMAnimatorManagerByFootBall(engine::GameObject* model) : FSMAnimatorManagerBase(model) {
    Register(Sim::QFSMAnimatorEnum::Idle);
    Register(Sim::QFSMAnimatorEnum::HoldBallWalk);
    Register(Sim::QFSMAnimatorEnum::TestFancy);
  }
};

}  // namespace Match

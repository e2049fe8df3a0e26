#pragma once
// The client animator state machine of one model (a hero or the ball): it mirrors the state the
// simulation reports, each state object switching its animator bool. It decides nothing: its owner
// passes the simulation's states in. The base machine holds no states; the subclasses register
// theirs (FSMAnimatorManagerFactory makes the right one). Shared, so the scripts may hold one.
// Main thread only.
//
// ChangeState(next): nothing (false) when next is current or not registered, or when the current
// state object refuses; else afterFSMState = currentFSMState, currentFSMState = next, then the old
// object's Exit and the new one's Start run (both already see the new fields); true.
#include <map>
#include <memory>

#include "match/animator/FSMAnimatorBase.h"

namespace Match {

class FSMAnimatorManagerBase : public std::enable_shared_from_this<FSMAnimatorManagerBase> {
 public:
  explicit FSMAnimatorManagerBase(engine::GameObject* model);
  virtual ~FSMAnimatorManagerBase() = default;
  FSMAnimatorManagerBase(const FSMAnimatorManagerBase&) = delete;
  FSMAnimatorManagerBase& operator=(const FSMAnimatorManagerBase&) = delete;

  virtual bool ChangeState(Sim::QFSMAnimatorEnum nextState);
  // The current state object's Update.
  virtual void Update();

  Sim::QFSMAnimatorEnum afterFSMState = Sim::QFSMAnimatorEnum::None;
  Sim::QFSMAnimatorEnum currentFSMState = Sim::QFSMAnimatorEnum::None;
  FSMAnimatorBase* currentFSMAnimator = nullptr;  // owned by the registry
  std::map<Sim::QFSMAnimatorEnum, std::unique_ptr<FSMAnimatorBase>> fSMAnimatorBaseDic;
  engine::Ref<engine::GameObject> animatorGameObject;
  engine::Ref<engine::Animator> animator;

 protected:
  template <class State = FSMAnimatorBase>
  void Register(Sim::QFSMAnimatorEnum state) {
    fSMAnimatorBaseDic[state] = std::make_unique<State>(animatorGameObject.Get(), this, state);
  }
  // The base protocol above, without any question to the scripts.
  bool ChangeFullBodyState(Sim::QFSMAnimatorEnum nextState);
};

}  // namespace Match

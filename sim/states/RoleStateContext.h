#pragma once
// What a role state's operation works on: the role's records, fetched once per operation. Valid()
// is false when the role entity lacks one of them (the role template provides all); the mover is
// optional.
#include <cstddef>
#include <utility>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "sim/fsm/PlayerFSMRef.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/match/SingletonMemo.h"
#include "sim/match/TimerName.h"

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext {
  // Nearly every tick asks again for the records found the tick before: they come from a set of the
  // frame's lookup memos (after the timers'), one set per entity slot modulo kMemoSets, trusted while
  // the frame's structure version and the entity are the ones they were filled for.
  RoleStateContext(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept
      : RoleStateContext(frame, ref.playerEntityRef) {}
  // The same for a role entity found otherwise (e.g. through the game manager's slot dictionary).
  RoleStateContext(simfw::Frame& frame, EntityHandle roleEntity) noexcept : entity(roleEntity) {
    simfw::Frame::LookupMemo* memo = frame.Memo(FirstMemo(entity));
    if (memo->version != frame.StructureVersion() || memo->owner != entity.index ||
        memo->entry != entity.version) {
      Remember(frame, entity, memo);
    }
    role = static_cast<RoleBase*>(memo[0].component);
    intents = static_cast<PlayerState*>(memo[1].component);
    machine = static_cast<QFSMAnimatorManager*>(memo[2].component);
    clock = static_cast<QFSMAnimatorState*>(memo[3].component);
    transform = static_cast<simfw::SimTransform*>(memo[4].component);
    mover = static_cast<simfw::CharacterMover*>(memo[5].component);
    valid = memo[kValidMemo].entry != 0;
    dummy = memo[kDummyMemo].entry != 0;
  }

  [[nodiscard]] bool Valid() const noexcept { return valid; }
  // The role's own change of state: the states' operations it runs are given this context instead
  // of building theirs again.
  bool ChangeState(simfw::Frame& frame, QFSMAnimatorEnum next) const noexcept {
    return machine->ChangeState(frame, next, *this);
  }
  [[nodiscard]] bool Holder() const noexcept { return role->HasBall(); }
  // The stick is deflected or the sprint button held.
  [[nodiscard]] bool Moving() const noexcept { return intents->moveDir != SimVector3::kZero || intents->run; }
  [[nodiscard]] SimVector3 Forward() const noexcept { return transform->rotation * SimVector3::kForward; }
  void SetMaxSpeed(SimFixed speed) const noexcept {
    if (mover != nullptr) mover->maxSpeed = speed;
  }
  // Asks for the state of the first intent that is set, in the order given; true when one is set,
  // whether or not its state accepts (a refused action leaves the role where it is for this tick).
  // A fixed count, so that the list is unrolled rather than built.
  template <std::size_t N>
  bool StartFirstWanted(simfw::Frame& frame,
                        const std::pair<SimBool, QFSMAnimatorEnum> (&actions)[N]) const noexcept {
    for (const auto& [wanted, target] : actions) {
      if (wanted) {
        ChangeState(frame, target);
        return true;
      }
    }
    return false;
  }
  // A moving role's slide tackle: the mover stops, then the wind-up is asked for; true when the
  // tackle is wanted (accepted or not, the tick ends there).
  bool StopForTackle(simfw::Frame& frame) const noexcept {
    if (!intents->tackles) return false;
    SetMaxSpeed(SimFixed::kZero);
    ChangeState(frame, QFSMAnimatorEnum::TacklesOnStart);
    return true;
  }
  // The free-movement states' last resort: call for the ball, else start chasing it.
  void CallOrChaseBall(simfw::Frame& frame) const noexcept {
    if (intents->giveMeBall) {
      role->GiveMeBall(frame);
    } else if (intents->trackBall) {
      ChangeState(frame, QFSMAnimatorEnum::TrackBallRun);
    }
  }
  // Mover MaxSpeed = speed and Velocity = direction x speed (speed 0 stops the mover).
  void SetMotion(SimFixed speed, SimVector3 direction) const noexcept {
    if (mover == nullptr) return;
    mover->maxSpeed = speed;
    mover->velocity = direction * speed;
  }
  // One mover step along the role's forward at the mover's MaxSpeed.
  void StepForward(simfw::Frame& frame) const noexcept { simfw::CharacterMover::Move(frame, entity, Forward()); }
  // Mover Velocity = forward x speed, then one step along the forward (MaxSpeed stays). The forward is
  // turned out once: the compiler cannot tell that the velocity's store leaves the rotation be.
  void RunForward(simfw::Frame& frame, SimFixed speed) const noexcept {
    if (mover == nullptr) return;
    const SimVector3 forward = Forward();
    mover->velocity = forward * speed;
    simfw::CharacterMover::Move(frame, entity, forward);
  }
  // Seconds since the current state was entered (the clip clock's start).
  [[nodiscard]] SimFixed Elapsed(const simfw::Frame& frame) const noexcept {
    return frame.ElapsedTime() - clock->startTime;
  }
  // Changes to `next` once the current clip has ended; true when it has.
  bool ChangeAtClipEnd(simfw::Frame& frame, QFSMAnimatorEnum next) const noexcept {
    if (!clock->OnAnimationEndEvent(frame)) return false;
    ChangeState(frame, next);
    return true;
  }
  // Changes to `next` once `seconds` have passed in the current state.
  void ChangeAfter(simfw::Frame& frame, SimFixed seconds, QFSMAnimatorEnum next) const noexcept {
    if (Elapsed(frame) >= seconds) ChangeState(frame, next);
  }

  static constexpr std::size_t kMemosPerSet = 6;  // one per record below
  // The set's second memo keeps in its entry whether every record but the mover was found: Valid()
  // asked of the memos in one test.
  static constexpr std::size_t kValidMemo = 1;
  // And its third, whether the role is a dummy (DebugFlag).
  static constexpr std::size_t kDummyMemo = 2;
  static constexpr std::size_t kMemoSets = 32;
  static constexpr std::size_t kFirstMemo = TimerName::kMemos;
  static_assert(kFirstMemo + kMemoSets * kMemosPerSet <= kFirstSingletonMemo,
                "the singletons' memos come after the sets");
  [[nodiscard]] static constexpr std::size_t FirstMemo(EntityHandle entity) noexcept {
    return kFirstMemo + (entity.index % kMemoSets) * kMemosPerSet;
  }
  // Looks the records up and fills the set.
  static void Remember(simfw::Frame& frame, EntityHandle entity, simfw::Frame::LookupMemo* set) noexcept;

  EntityHandle entity;
  RoleBase* role;
  PlayerState* intents;
  QFSMAnimatorManager* machine;
  QFSMAnimatorState* clock;
  simfw::SimTransform* transform;
  simfw::CharacterMover* mover;  // optional: a role without one does not move
  bool valid;
  bool dummy;  // a dummy role keeps its intents
};

}  // namespace Sim::Custom::Logic::FSMAnimator

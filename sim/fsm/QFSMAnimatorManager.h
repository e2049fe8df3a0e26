#pragma once
// The state machine of one role: the current state and the one left by the last change. Members in
// serialised order.
//
// A change: no re-entry of the current state; the new state's guard may refuse; the previous state
// is kept, the old state's exit runs (it already sees the new current state), then the new state's
// entry, which announces the change to the client (EventFSMAnimator) and restarts the clip clock.
// The states' operations are found in the state table (states/QFSMAnimatorStateTable.h); a state
// without operations there is refused with a logged error. They work on the role's context
// (states/RoleStateContext.h), built once for a whole change or tick: the operations add and remove
// no entities, so its records stay valid throughout.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/fsm/PlayerFSMRef.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace Sim::Custom::Logic::FSMAnimator {
struct RoleStateContext;
}

namespace Sim {

// Dispatches a state number to its operations, for the role of playerFSMRef.
struct QFSMAnimatorFactory {
  PlayerFSMRef playerFSMRef;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerFSMRef", &QFSMAnimatorFactory::playerFSMRef));
  }

  using RoleStateContext = Custom::Logic::FSMAnimator::RoleStateContext;

  void Init(PlayerSlot playerRef, EntityHandle entityRef) noexcept;
  // Entering: EventFSMAnimator, the clip clock restarted for `status`, then the state's entry.
  void Start(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum status) noexcept;
  // The guard of nextState; false for a value outside the enum and for an unregistered state.
  bool ChangeState(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum nextState,
                   QFSMAnimatorEnum currentState) noexcept;
  void Update(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum status) noexcept;
  void Exit(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum status) noexcept;
};

struct QFSMAnimatorManager {
  static constexpr std::string_view kPrototypeName = "QFSMAnimatorManager_Prototype";

  PlayerSlot playerRef;
  QFSMAnimatorEnum afterState = QFSMAnimatorEnum::None;    // the state left by the last change
  QFSMAnimatorEnum currentState = QFSMAnimatorEnum::None;  // None before the first change
  std::int32_t pad = 0;                                    // always zero
  EntityHandle playerEntityRef;
  QFSMAnimatorFactory qFSMAnimatorFactory;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &QFSMAnimatorManager::playerRef),
                           F("afterState", &QFSMAnimatorManager::afterState),
                           F("currentState", &QFSMAnimatorManager::currentState),
                           F("playerEntityRef", &QFSMAnimatorManager::playerEntityRef),
                           F("qFSMAnimatorFactory", &QFSMAnimatorManager::qFSMAnimatorFactory));
  }

  // The entity's component; nullptr when it has none.
  [[nodiscard]] static QFSMAnimatorManager* GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept;

  // Stores entity and slot, sets both states to None, resets the entity's clip clock from its clip
  // package; enters no state.
  void Init(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot) noexcept;
  // True when the change happened: false for the current state and when the guard refuses.
  bool ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState) noexcept;
  // The same with the context of this machine's role, built by the caller.
  bool ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState,
                   const QFSMAnimatorFactory::RoleStateContext& role) noexcept;
  // Runs the current state's tick (None runs nothing).
  void Update(simfw::Frame& frame) noexcept;
  void Update(simfw::Frame& frame, const QFSMAnimatorFactory::RoleStateContext& role) noexcept;
};

inline QFSMAnimatorManager* QFSMAnimatorManager::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<QFSMAnimatorManager>(entity);
}

}  // namespace Sim

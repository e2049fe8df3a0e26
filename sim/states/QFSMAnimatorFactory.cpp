// QFSMAnimatorFactory (declared with the machine in fsm/QFSMAnimatorManager.h): its dispatch of a state
// number to the state's operations, kept beside the state table so that the machine includes no state;
// and the machine's change and tick (QFSMAnimatorManager), here so that the dispatch is inlined into them.
#include <atomic>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/states/QFSMAnimatorStateTable.h"
#include "sim/states/RoleStateContext.h"

namespace Sim {

namespace {

// Logged once per state: a role asks for the missing state again every tick.
[[gnu::cold, gnu::noinline]] void LogUnregistered(QFSMAnimatorEnum state) {
  static std::atomic<std::uint64_t> logged{0};
  const std::uint64_t bit = std::uint64_t{1} << static_cast<int>(state);
  if ((logged.fetch_or(bit) & bit) == 0) {
    spdlog::error("role state {} ({}) is not registered; the change is refused", QFSMAnimatorName(state),
                  static_cast<int>(state));
  }
}

// The registered operations of a state; nullptr (logged once per state) when the state has none. The
// log apart, so that the look-up is inlined into every change and tick.
const QFSMAnimatorStateOps* Registered(QFSMAnimatorEnum state) {
  const QFSMAnimatorStateOps* ops = FindQFSMAnimatorStateOps(state);
  if (ops == nullptr) return nullptr;
  if (!ops->registered) {
    LogUnregistered(state);
    return nullptr;
  }
  return ops;
}

}  // namespace

void QFSMAnimatorFactory::Init(PlayerSlot playerRef, EntityHandle entityRef) noexcept {
  playerFSMRef.playerRef = playerRef;
  playerFSMRef.playerEntityRef = entityRef;
}

void QFSMAnimatorFactory::Start(simfw::Frame& frame, const RoleStateContext& role,
                                QFSMAnimatorEnum status) noexcept {
  Raise<EventFSMAnimator>(frame, playerFSMRef.playerRef, static_cast<std::int32_t>(status));
  if (role.clock != nullptr) {
    static constexpr simfw::SimTransform kNoTransform{};
    role.clock->OnChangeState(frame, role.transform == nullptr ? kNoTransform : *role.transform, status);
  }
  if (status == QFSMAnimatorEnum::SaveBall) {
    Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(QFSMAnimatorEnum::HoldBallWalk));
    return;
  }
  const QFSMAnimatorStateOps* ops = FindQFSMAnimatorStateOps(status);
  if (ops != nullptr && ops->start != nullptr) ops->start(frame, role);
}

bool QFSMAnimatorFactory::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                      QFSMAnimatorEnum nextState, QFSMAnimatorEnum currentState) noexcept {
  const QFSMAnimatorStateOps* ops = Registered(nextState);
  if (ops == nullptr) return false;
  return ops->guard == nullptr || ops->guard(frame, role, currentState);
}

void QFSMAnimatorFactory::Update(simfw::Frame& frame, const RoleStateContext& role,
                                 QFSMAnimatorEnum status) noexcept {
  const QFSMAnimatorStateOps* ops = Registered(status);
  if (ops != nullptr && ops->update != nullptr) ops->update(frame, role);
}

void QFSMAnimatorFactory::Exit(simfw::Frame& frame, const RoleStateContext& role,
                               QFSMAnimatorEnum status) noexcept {
  const QFSMAnimatorStateOps* ops = Registered(status);
  if (ops != nullptr && ops->exit != nullptr) ops->exit(frame, role);
}

// Flattened: a role changes state about twice a tick, and the factory's guard, exit and start then run
// in this one call.
[[gnu::flatten]] bool QFSMAnimatorManager::ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState,
                                      const QFSMAnimatorFactory::RoleStateContext& role) noexcept {
  if (nextState == currentState) return false;
  if (!qFSMAnimatorFactory.ChangeState(frame, role, nextState, currentState)) return false;
  const QFSMAnimatorEnum old = currentState;
  afterState = old;
  currentState = nextState;
  if (old != QFSMAnimatorEnum::None) qFSMAnimatorFactory.Exit(frame, role, old);
  qFSMAnimatorFactory.Start(frame, role, nextState);
  return true;
}

void QFSMAnimatorManager::Update(simfw::Frame& frame,
                                 const QFSMAnimatorFactory::RoleStateContext& role) noexcept {
  if (currentState != QFSMAnimatorEnum::None) qFSMAnimatorFactory.Update(frame, role, currentState);
}

bool QFSMAnimatorManager::ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState) noexcept {
  if (nextState == currentState) return false;
  return ChangeState(frame, nextState,
                     QFSMAnimatorFactory::RoleStateContext(frame, qFSMAnimatorFactory.playerFSMRef));
}

void QFSMAnimatorManager::Update(simfw::Frame& frame) noexcept {
  if (currentState == QFSMAnimatorEnum::None) return;
  Update(frame, QFSMAnimatorFactory::RoleStateContext(frame, qFSMAnimatorFactory.playerFSMRef));
}

}  // namespace Sim

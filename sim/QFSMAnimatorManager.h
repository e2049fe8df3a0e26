#pragma once
// The state machine of one role: the current state and the one left by the last change. Members in
// serialised order.
//
// This is the machine's frame: Init and the change protocol (no re-entry of the current state,
// previous state kept, every accepted change announced to the client with EventFSMAnimator). The
// states' guards, entries, ticks and exits are added with the role states.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "sim/PlayerFSMRef.h"
#include "sim/QFSMAnimatorEnum.h"
#include "sim/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {

struct QFSMAnimatorFactory {
  PlayerFSMRef playerFSMRef;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerFSMRef", &QFSMAnimatorFactory::playerFSMRef));
  }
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
  // False when nextState is the current state; otherwise the change happens and is announced.
  bool ChangeState(simfw::Frame& frame, QFSMAnimatorEnum nextState) noexcept;
  // Runs the current state's tick (None runs nothing). No state has a tick yet.
  void Update(simfw::Frame& /*frame*/) noexcept {}
};

}  // namespace Sim

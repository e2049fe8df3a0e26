/*
 * Looks up an entity's PlayerState component in the frame's storage, without creating one.
 */
#include "sim/match/PlayerState.h"

#include "platform/simfw/frame/Frame.h"

namespace Sim {

PlayerState* PlayerState::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<PlayerState>(entity);
}

}  // namespace Sim

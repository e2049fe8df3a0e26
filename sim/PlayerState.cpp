/*
 * Looks up the PlayerState component of an entity in the frame.
 */
#include "sim/PlayerState.h"

#include "platform/simfw/Frame.h"

namespace Sim {

PlayerState* PlayerState::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<PlayerState>(entity);
}

}  // namespace Sim

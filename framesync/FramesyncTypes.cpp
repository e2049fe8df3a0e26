/*
 * Ties the template name "Physical" to its component class in the engine's registry.
 */
#include "framesync/FramesyncTypes.h"

#include "framesync/Physical.h"
#include "platform/engine/ComponentTypes.h"

namespace FrameSync {

void RegisterComponentTypes() { engine::ComponentTypes::Register<Custom::Physical::Physical>("Physical"); }

}  // namespace FrameSync

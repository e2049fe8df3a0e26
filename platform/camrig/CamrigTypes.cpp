/*
 * Ties the rig's component classes to their template names; a string changed here no longer
 * matches templates using the old one.
 */
#include "platform/camrig/CamrigTypes.h"

#include "platform/camrig/CameraBrain.h"
#include "platform/engine/ComponentTypes.h"

namespace camrig {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<VirtualCamera>("VirtualCamera");
  ComponentTypes::Register<CameraBrain>("CameraBrain");
  ComponentTypes::Register<TargetGroup>("TargetGroup");
}

}  // namespace camrig

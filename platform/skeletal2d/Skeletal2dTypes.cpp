/*
 * Ties each component class to the name templates use for it, so RegisterComponentTypes has to run
 * before such a template is instantiated.
 */
#include "platform/skeletal2d/Skeletal2dTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace skeletal2d {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<ArmatureComponent>("ArmatureComponent");
  ComponentTypes::Register<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace skeletal2d

/*
 * Ties a component name to its class, which must happen before a template using it is
 * instantiated.
 */
#include "platform/postfx/PostfxTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/postfx/PostProcessingBehaviour.h"

namespace postfx {

void RegisterComponentTypes() { engine::ComponentTypes::Register<PostProcessingBehaviour>("PostProcessingBehaviour"); }

}  // namespace postfx

/*
 * Links the name "TimelineDirector" to its class, for components created by name.
 */
#include "platform/timeline/TimelineTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/timeline/TimelineDirector.h"

namespace timeline {

void RegisterComponentTypes() { engine::ComponentTypes::Register<TimelineDirector>("TimelineDirector"); }

}  // namespace timeline

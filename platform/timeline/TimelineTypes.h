#pragma once
// Registers the sequencer's component types by name (ComponentTypes), so templates can name them:
// "TimelineDirector".
namespace timeline {

void RegisterComponentTypes();

}  // namespace timeline

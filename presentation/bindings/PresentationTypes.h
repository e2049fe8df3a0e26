#pragma once
// Registers the presentation's component types by name (ComponentTypes), so templates and scenes can
// name them (the cameras, screen effects, cut-scene controllers, character anchors and effects), and
// the depth-of-field effect's shader.
namespace Presentation {

void RegisterComponentTypes();

}  // namespace Presentation

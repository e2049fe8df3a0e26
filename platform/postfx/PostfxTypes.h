#pragma once
// Registers the post-processing component type by name (ComponentTypes), so templates can name it:
// "PostProcessingBehaviour".
namespace postfx {

void RegisterComponentTypes();

}  // namespace postfx

#pragma once
// Registers the skeletal runtimes' component types by name (ComponentTypes), so templates can name
// them: "ArmatureComponent", "SkeletonGraphic".
namespace skeletal2d {

void RegisterComponentTypes();

}  // namespace skeletal2d

#pragma once
// Registers the rig's component types by name (ComponentTypes), so templates can name them:
// "VirtualCamera", "CameraBrain", "TargetGroup".
namespace camrig {

void RegisterComponentTypes();

}  // namespace camrig

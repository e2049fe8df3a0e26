#pragma once
// Registers the frame-sync path's scene components by name (ComponentTypes), so templates can name
// them: "Physical".
namespace FrameSync {

void RegisterComponentTypes();

}  // namespace FrameSync

#pragma once
// Registers the framework's components that panel templates name ("UIBase", "UIButtonEvent",
// "RoleBuyInfo", "RecordPrefabScripts", "UIFrameWork", "UIProperty", "ButtonSound") beside the UI toolkit's. Idempotent; main thread.
namespace Corvane {

void RegisterPanelComponentTypes();

}  // namespace Corvane

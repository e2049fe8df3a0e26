#pragma once
// Registers the frame-sync path's scene components by name (ComponentTypes), so templates can name
// them: "Physical", "LeadCtrl", "SyncCtrl", "FootCollider", "SyncNetConfig",
// "SyncNetDebugPrintToOnGUI", "PhysicsSyncNetManager", "ScenePhysicalSyncNetObjectManager",
// "MainHitShield", "hitShield", "HitWell".
namespace FrameSync {

void RegisterComponentTypes();

}  // namespace FrameSync

#include "framesync/bindings/FramesyncTypes.h"

#include "framesync/Physical.h"
#include "framesync/SyncNetConfig.h"
#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/physics/ScenePhysicalSyncNetObjectManager.h"
#include "framesync/roles/FootCollider.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/wallhit/MainHitShield.h"
#include "framesync/wallhit/WallHit.h"
#include "platform/engine/ComponentTypes.h"

namespace FrameSync {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<Custom::Physical::Physical>("Physical");
  ComponentTypes::Register<LeadCtrl>("LeadCtrl");
  ComponentTypes::Register<SyncCtrl>("SyncCtrl");
  ComponentTypes::Register<FootCollider>("FootCollider");
  ComponentTypes::Register<SyncNetConfig>("SyncNetConfig");
  ComponentTypes::Register<SyncNetDebugPrintToOnGUI>("SyncNetDebugPrintToOnGUI");
  ComponentTypes::Register<PhysicsSyncNetManager>("PhysicsSyncNetManager");
  ComponentTypes::Register<ScenePhysicalSyncNetObjectManager>("ScenePhysicalSyncNetObjectManager");
  ComponentTypes::Register<MainHitShield>("MainHitShield");
  ComponentTypes::Register<hitShield>("hitShield");
  ComponentTypes::Register<HitWell>("HitWell");
}

}  // namespace FrameSync

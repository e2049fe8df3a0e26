/*
 * Fills the engine's name-to-type table for the frame-sync components, one Register call per type.
 * Each name is a string written apart from the C++ type, so a mismatch still compiles and shows
 * only when a template asks for that name. This table is separate from the Lua classes: a
 * component needs an entry here to be named in a template and a Class binding to expose its own
 * members to scripts.
 */
#include "framesync/bindings/FramesyncTypes.h"

#include "framesync/Physical.h"
#include "framesync/SyncNetConfig.h"
#include "framesync/controls/FightLongTouch.h"
#include "framesync/controls/Joystick_ShootBall.h"
#include "framesync/controls/LongTouch.h"
#include "framesync/controls/MoveTouchArea.h"
#include "framesync/controls/PadTouchArea.h"
#include "framesync/controls/SyncShootPad.h"
#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/physics/ScenePhysicalSyncNetObjectManager.h"
#include "framesync/roles/FootCollider.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/wallhit/MainHitShield.h"
#include "framesync/wallhit/WallHit.h"
#include "platform/engine/ComponentTypes.h"

namespace FrameSync {

// Must run before a template that uses one of these names is instantiated. The shared bases
// CtrlBase and JoyBase get no entry here, only types derived from them.
void RegisterComponentTypes() {
  using engine::ComponentTypes;
  // The namespace is not part of the name: templates say "Physical" for
  // Custom::Physical::Physical.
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
  ComponentTypes::Register<SyncJoystick>("SyncJoystick");
  ComponentTypes::Register<SyncTouchMoveArea>("SyncTouchMoveArea");
  ComponentTypes::Register<SyncJoystick_ShootBall>("SyncJoystick_ShootBall");
  ComponentTypes::Register<SyncJoystickShootBallModle3>("SyncJoystickShootBallModle3");
  ComponentTypes::Register<SyncJoystickShootBallModle4>("SyncJoystickShootBallModle4");
  ComponentTypes::Register<SyncTouchShootBallArea>("SyncTouchShootBallArea");
  ComponentTypes::Register<SyncTouchShootBallAreaModle3>("SyncTouchShootBallAreaModle3");
  ComponentTypes::Register<SyncTouchShootBallAreaModle4>("SyncTouchShootBallAreaModle4");
  ComponentTypes::Register<FightLongTouch>("FightLongTouch");
  // This type and LongTouch are registered for templates, while BindControls gives a script class
  // to FightLongTouch alone.
  ComponentTypes::Register<FightLongTouchModel3>("FightLongTouchModel3");
  ComponentTypes::Register<LongTouch>("LongTouch");
  ComponentTypes::Register<Joystick>("Joystick");
  ComponentTypes::Register<TouchMoveArea>("TouchMoveArea");
  ComponentTypes::Register<Joystick_ShootBall>("Joystick_ShootBall");
  ComponentTypes::Register<TouchShootBallArea>("TouchShootBallArea");
}

}  // namespace FrameSync

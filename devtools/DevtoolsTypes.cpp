/*
 * Ties each developer tool component class to the string under which ComponentTypes knows it. The
 * work is one flat run of registrations, with no state kept here.
 */
#include "devtools/DevtoolsTypes.h"

#include "devtools/BezierManager.h"
#include "devtools/Flythrough.h"
#include "devtools/GameDebugManager.h"
#include "devtools/SplineDecorator.h"
#include "devtools/BallMoveTest.h"
#include "devtools/testscripts/EmptyScripts.h"
#include "devtools/testscripts/MoveScripts.h"
#include "devtools/testscripts/PhysicsScripts.h"
#include "devtools/testscripts/SceneScripts.h"
#include "devtools/TestSkyBox.h"
#include "devtools/UIDebugPanel.h"
#include "platform/engine/ComponentTypes.h"

namespace DevTools {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  // The string is a key of its own, not derived from the class: renaming a class leaves the key as
  // it is, and changing a key breaks templates that use the old one.
  ComponentTypes::Register<Flythrough>("Flythrough");
  // This type arrives through BezierManager.h, which includes BezierSpline.h.
  ComponentTypes::Register<BezierSpline>("BezierSpline");
  // BezierManager looks for a BezierSpline on its own object in Awake, so an object that names
  // this component needs the spline too for its samples not to be empty.
  ComponentTypes::Register<BezierManager>("BezierManager");
  ComponentTypes::Register<SplineDecorator>("SplineDecorator");
  ComponentTypes::Register<GameDebugManager>("GameDebugManager");
  ComponentTypes::Register<UIDebugPanel>("UIDebugPanel");
  ComponentTypes::Register<TestSkyBox>("TestSkyBox");
  ComponentTypes::Register<Move>("Move");
  ComponentTypes::Register<MoveTest>("MoveTest");
  ComponentTypes::Register<PhySimTest>("PhySimTest");
  ComponentTypes::Register<AddForceTest>("AddForceTest");
  ComponentTypes::Register<SetPosTest>("SetPosTest");
  ComponentTypes::Register<SyncCollisionTest>("SyncCollisionTest");
  ComponentTypes::Register<MainTest>("MainTest");
  ComponentTypes::Register<ScaleTest>("ScaleTest");
  ComponentTypes::Register<ForwardTest>("ForwardTest");
  ComponentTypes::Register<TargetDis>("TargetDis");
  ComponentTypes::Register<TestCreate>("TestCreate");
  ComponentTypes::Register<TestRestartScene>("TestRestartScene");
  ComponentTypes::Register<LoadExamples>("LoadExamples");
  ComponentTypes::Register<MoveTestBySyncPhysics>("MoveTestBySyncPhysics");
  ComponentTypes::Register<Test>("Test");
  ComponentTypes::Register<BallMoveTest>("BallMoveTest");
  ComponentTypes::Register<F>("F");
}

}  // namespace DevTools

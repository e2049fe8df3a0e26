#pragma once
// Registers the developer tools' scene components by name (ComponentTypes), so templates can name
// them: "Flythrough", "BezierSpline", "BezierManager", "SplineDecorator", "GameDebugManager", and
// the test scenes' "Move", "MoveTest", "PhySimTest", "AddForceTest", "SetPosTest",
// "SyncCollisionTest", "MainTest", "ScaleTest", "ForwardTest", "TargetDis", "TestCreate",
// "TestRestartScene", "LoadExamples", "MoveTestBySyncPhysics", "Test".
namespace DevTools {

void RegisterComponentTypes();

}  // namespace DevTools

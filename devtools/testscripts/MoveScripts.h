#pragma once
// Movement try-outs for test scenes, on the engine's input and physics (moves per frame, not
// scaled by the frame time unless stated). Their rays show as debug lines (DebugDraw): Move's
// checking ray every frame; MoveTest's three rays every physics step (a hit up to its point) and
// its forward, in red, every frame. Main thread only.
//   Move      Every frame, unless a ray from its position along its forward, checkDis long (its
//             local x scale, taken at the first frame), hits another object's collider: the
//             "Horizontal" axis moves it by speed x frame time along -right for a positive value
//             and +right for a negative one, the "Vertical" axis along +forward / -forward.
//   MoveTest  Every physics step, three rays on the layer "Default": forward (checkForwardDis) and
//             forward turned +/- sideRaycastAngle degrees about the vertical (checkSideDis); each
//             hit is logged ("被阻碍") and forwardMove is whether none hit. Every frame: W held and
//             forwardMove: position += forward x forwardSpeed; else S held: -= forward x
//             forwardSpeed. A held: its yaw grows by rotationSpeed x frame time; else D: shrinks.
//   MoveTestBySyncPhysics  MoveTest on the deterministic package: the rays are queries of the
//             current world from the object's PhysTransform (lengths and angles converted at the
//             edge), and W / S / A / D move and turn the PhysTransform (turns multiply its rotation
//             on the right, then normalise it).
#include "platform/engine/Component.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace DevTools {

class Move : public engine::Behaviour {
 public:
  float speed = 5.0f;    // units per second
  float checkDis = 0.0f;  // units

  // "speed".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;
  void Update() override;
};

class MoveTest : public engine::Behaviour {
 public:
  float forwardSpeed = 0.1f;     // units per frame
  float rotationSpeed = 30.0f;   // degrees per second
  float checkForwardDis = 1.0f;  // units
  float checkSideDis = 0.5f;     // units
  float sideRaycastAngle = 90.0f;
  bool forwardMove = true;

  // "forwardSpeed", "rotationSpeed", "checkForwardDis", "checkSideDis", "sideRaycastAngle".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void FixedUpdate() override;
  void Update() override;
};

class MoveTestBySyncPhysics : public MoveTest {
 public:
  engine::Ref<physfix::PhysTransform> syncTransform;  // taken at the first frame
  engine::Ref<physfix::PhysRigidBody> syncRigidBody;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace DevTools

#pragma once
// Physics try-outs for test scenes: the engine's physics and the deterministic package. Main
// thread only.
//   PhySimTest         switches the engine's automatic physics to autoSimulation (at the first
//                      frame and every frame) and, once simTime seconds of game time have passed
//                      since stratTime, advances the physics by exactly simTime and restarts the
//                      wait.
//   AddForceTest       applies `f` once as a force to the object's rigid body when it is longer
//                      than zero, then sets it back to zero.
//   SetPosTest         key Q pressed: the object's PhysTransform goes to `pos`.
//   SyncCollisionTest  logs "碰到球门了" when a deterministic contact begins.
//   MainTest           at the first frame initialises PhysicsSyncNetManager.instance and adds each
//                      of `objs` to the deterministic world (unnamed); then one locked step a frame.
// The engine keeps transforms in step with its bodies by itself, so PhySimTest has no switch for it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/physfix/scene/SyncedBehaviour.h"

namespace DevTools {

class PhySimTest : public engine::Behaviour {
 public:
  float simTime = 0.0165f;  // seconds a step
  float stratTime = 0.0f;   // game time of the last step
  bool autoSimulation = false;

  // "simTime", "autoSimulation".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;
  void Update() override;
};

class AddForceTest : public engine::Behaviour {
 public:
  engine::Vector3 f;  // newtons
  engine::Ref<engine::Rigidbody> rig;

 protected:
  void Start() override;
  void Update() override;
};

class SetPosTest : public engine::Behaviour {
 public:
  engine::Vector3 pos;

 protected:
  void Update() override;
};

class SyncCollisionTest : public physfix::SyncedBehaviour {
 public:
  void OnSyncedCollisionEnter(const physfix::PhysCollision& collision) override;
};

class MainTest : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objs;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace DevTools

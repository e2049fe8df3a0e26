// PhySimTest, AddForceTest, SetPosTest, SyncCollisionTest and MainTest (PhysicsScripts.h).
#include "devtools/testscripts/PhysicsScripts.h"

#include <spdlog/spdlog.h>

#include "framesync/physics/PhysicsSyncNetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace DevTools {

void PhySimTest::Start() {
  stratTime = engine::Time::ElapsedTime();
  engine::Physics::SetAutoSimulation(autoSimulation);
}

void PhySimTest::Update() {
  // Applied again every frame, so a change to autoSimulation while the scene runs takes effect on
  // the next frame.
  engine::Physics::SetAutoSimulation(autoSimulation);
  const float now = engine::Time::ElapsedTime();
  if (now - stratTime < simTime) return;
  // The wait restarts from now, not from stratTime + simTime, so time beyond simTime is dropped
  // and a frame makes at most one step. With simTime 0.0165 and frames of 0.01 s, the step comes
  // at 0.02 s and the extra 0.0035 s is not made up.
  stratTime = now;
  engine::Physics::Simulate(simTime);
}

void PhySimTest::ReadProperties(const engine::PropertyMap& p) {
  simTime = p.GetFloat("simTime", simTime);
  autoSimulation = p.GetBool("autoSimulation", autoSimulation);
}

void AddForceTest::Start() { rig = GetGameObject()->GetComponent<engine::Rigidbody>(); }

void AddForceTest::Update() {
  // A zero f means no push is pending; setting f from outside requests one.
  if (f.Magnitude() <= 0.0f) return;
  if (engine::Rigidbody* body = rig.Get()) body->AddForce(f);
  // Cleared even when there is no body, so the request does not wait for one to appear.
  f = {};
}

void SetPosTest::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Q)) return;
  if (auto* transform = GetGameObject()->GetComponent<physfix::PhysTransform>())
    transform->SetPosition(physfix::FromEngine(pos));
}

void SyncCollisionTest::OnSyncedCollisionEnter(const physfix::PhysCollision& /*collision*/) { spdlog::info("碰到球门了"); }

void MainTest::Start() {
  FrameSync::PhysicsSyncNetManager* manager = FrameSync::PhysicsSyncNetManager::instance();
  if (manager == nullptr) {
    spdlog::error("MainTest: no PhysicsSyncNetManager");
    return;
  }
  // Init runs before the first object is added; empty entries in objs are skipped.
  manager->Init();
  for (const auto& object : objs)
    if (object) manager->AddSyncPhysicsObjectByEnginePhysics(object.Get(), "");
}

void MainTest::Update() {
  // Looked up again each frame, so without a manager the frame simply makes no step.
  if (FrameSync::PhysicsSyncNetManager* manager = FrameSync::PhysicsSyncNetManager::instance())
    manager->PhysicsUpdate();
}

}  // namespace DevTools

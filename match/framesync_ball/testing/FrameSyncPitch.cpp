/*
 * Builds a small closed pitch and drives it by step count alone. The constructor sets up the
 * manager first, then registers ground, walls, ball and heroes with it in a fixed order. Step sets
 * the hero velocities before it advances the world, and WorldBytes returns the state for comparing
 * two runs.
 */
#include "match/framesync_ball/testing/FrameSyncPitch.h"

#include "framesync/wallhit/WallHit.h"
#include "platform/engine/GameObject.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace Match::testing_support {
namespace {

using physfix::PhysFixed;
using physfix::PhysVector3;

// Sizes and masses are built from integers and ratios, so values such as 45/100 don't pass through
// a float.
PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysFixed Ratio(std::int64_t n, std::int64_t d) { return PhysFixed::FromRatio(n, d); }

// A static box whose pose is its engine transform's.
engine::GameObject* Box(const char* name, engine::Vector3 at, const PhysVector3& size) {
  engine::GameObject* box = engine::GameObject::Create(name);
  // Has to precede InitializeGameObject, since the static box takes its pose from here.
  box->GetTransform()->SetPosition(at);
  box->AddComponent<physfix::PhysBoxCollider>()->SetSize(size);
  FrameSync::PhysicsSyncNetManager::InitializeGameObject(box, {}, {});
  return box;
}

// Leaves out the collider and the registration, which the caller adds before the body takes part
// in the world.
engine::GameObject* Body(const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<physfix::PhysTransform>();
  object->AddComponent<physfix::PhysRigidBody>();
  return object;
}

}  // namespace

FrameSyncPitch::FrameSyncPitch() {
  engine::GameObject* managerObject = engine::GameObject::Create("PhysicsSyncNetManager");
  // Inactive while the component is added, so the 1/50 s step is in place before the manager
  // becomes active.
  managerObject->SetActive(false);
  manager = managerObject->AddComponent<FrameSync::PhysicsSyncNetManager>();
  manager->customConfig.lockedTimeStep = Ratio(1, 50);
  managerObject->SetActive(true);
  manager->Init();

  // Centred at -1 with a height of 2, so the surface lies at y = 0 and the ball, placed at its
  // radius of 0.11, just touches it.
  Box("Ground", {0, -1, 0}, {Int(44), Int(2), Int(64)});
  const PhysVector3 side{Int(1), Int(4), Int(64)};
  const PhysVector3 end{Int(44), Int(4), Int(1)};
  for (engine::GameObject* wall : {Box("WallLeft", {-21, 2, 0}, side), Box("WallRight", {21, 2, 0}, side),
                                   Box("WallBack", {0, 2, -31}, end), Box("WallFront", {0, 2, 31}, end)})
    wall->AddComponent<FrameSync::hitShield>();

  engine::GameObject* ballObject = Body("FootBall");
  ballObject->SetTag("FootBall");
  ballBody = ballObject->GetComponent<physfix::PhysRigidBody>();
  ballBody->SetMass(Ratio(45, 100));
  ballBody->SetDrag(Ratio(1, 10));
  ballObject->AddComponent<physfix::PhysSphereCollider>()->SetRadius(Ratio(11, 100));
  ballPhysics = ballObject->AddComponent<FootBallPhysicsComponent>();
  ball = ballObject->AddComponent<FootBallControllerComponent>();
  // The controller does not find this body itself; without the assignment its pushes do nothing.
  ball->m_syncRigBd = ballBody;
  ball->m_IsFootBall = true;
  FrameSync::PhysicsSyncNetManager::InitializeGameObject(ballObject, {Int(0), Ratio(11, 100), Int(0)}, {});

  for (int i = 0; i < kHeroes; ++i) {
    engine::GameObject* hero = Body("Hero");
    heroes[static_cast<std::size_t>(i)] = hero->GetComponent<physfix::PhysRigidBody>();
    heroes[static_cast<std::size_t>(i)]->SetKinematic(true);
    auto* capsule = hero->AddComponent<physfix::PhysCapsuleCollider>();
    capsule->SetRadius(Ratio(3, 10));
    capsule->SetLength(Ratio(9, 10));
    // Two rows of five: x runs -8, -4, 0, 4, 8 and z is -6 or 6, so hero 7 stands at x = 0, z = 6.
    const PhysVector3 at{Int(4 * (i % 5) - 8), Ratio(9, 10), Int(i < 5 ? -6 : 6)};
    FrameSync::PhysicsSyncNetManager::InitializeGameObject(hero, at, {});
  }
}

void FrameSyncPitch::Step() {
  // Each hero runs a square of its own size; the direction turns every 50 steps.
  for (int i = 0; i < kHeroes; ++i) {
    // At step 120 hero 3 has (2 + 3) % 4 = 1, so it runs along +z at (20 + 9) / 10 = 2.9. Fifty
    // steps of 1/50 s make a side of 2.9 units.
    const int leg = (steps / 50 + i) % 4;
    const PhysFixed speed = Ratio(20 + 3 * i, 10);
    const PhysFixed x = leg == 0 ? speed : leg == 2 ? -speed : PhysFixed::kZero;
    const PhysFixed z = leg == 1 ? speed : leg == 3 ? -speed : PhysFixed::kZero;
    heroes[static_cast<std::size_t>(i)]->SetVelocity({x, PhysFixed::kZero, z});
  }
  manager->PhysicsUpdate();
  ++steps;
}

std::vector<std::byte> FrameSyncPitch::WorldBytes() const {
  return manager->WorldManager()->World().SaveSnapshot();
}

}  // namespace Match::testing_support

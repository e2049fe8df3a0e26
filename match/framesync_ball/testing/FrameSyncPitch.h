#pragma once
// A frame-sync pitch in the current scene for tests and benchmarks: a PhysicsSyncNetManager whose
// world holds the ground, four walls (each with a hitShield), the ball (its controller and physics
// companion on a deterministic body) and ten kinematic capsule heroes that run fixed patterns.
// Everything is a function of the step number, so two pitches driven alike stay identical.
#include <array>
#include <cstddef>
#include <vector>

#include "framesync/physics/PhysicsSyncNetManager.h"
#include "match/framesync_ball/FootBallCompanions.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/physfix/scene/PhysRigidBody.h"

namespace Match::testing_support {

class FrameSyncPitch {
 public:
  static constexpr int kHeroes = 10;

  // Needs a current engine; the pitch's objects live under one root until the engine ends.
  FrameSyncPitch();

  // Moves the heroes for this step, then one locked step of the world.
  void Step();
  [[nodiscard]] std::vector<std::byte> WorldBytes() const;

  FrameSync::PhysicsSyncNetManager* manager = nullptr;
  FootBallControllerComponent* ball = nullptr;
  FootBallPhysicsComponent* ballPhysics = nullptr;
  physfix::PhysRigidBody* ballBody = nullptr;
  std::array<physfix::PhysRigidBody*, kHeroes> heroes{};
  int steps = 0;
};

}  // namespace Match::testing_support

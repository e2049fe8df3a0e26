#pragma once
// A frame-sync-like pitch for tests and benchmarks: ground, four walls, a ball and ten kinematic
// capsule heroes that run fixed patterns, with the ball kicked now and then. Everything is a pure
// function of the step number, so two pitches driven alike stay identical.
#include <array>
#include <cstdint>

#include "platform/physfix/PhysWorld.h"

namespace physfix::testing {

// A static box body with one box collider.
PhysColliderId AddStaticBox(PhysWorld& world, const PhysVector3& at, const PhysVector3& size, PhysSurface surface = {},
                            bool trigger = false);

struct PhysTestPitch {
  static constexpr std::int64_t kHalfWidth = 20;   // x
  static constexpr std::int64_t kHalfLength = 30;  // z

  PhysWorld world;
  PhysBodyId ball;
  PhysColliderId ballCollider;
  PhysColliderId ground;
  std::array<PhysColliderId, 4> walls{};
  std::array<PhysBodyId, 10> heroes{};

  PhysTestPitch();
  // Sets the heroes' velocities and kicks the ball for this step, then steps the world.
  void Step();
};

}  // namespace physfix::testing

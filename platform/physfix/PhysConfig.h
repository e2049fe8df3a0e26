#pragma once
// PhysConfig: the deterministic physics configuration (the asset the scene's physics manager is
// created from) plus the solver's tuning. Settings, not state: snapshots do not carry them, so a
// snapshot restores only into a world with the same configuration.
#include "platform/physfix/PhysVector3.h"

namespace physfix {

struct PhysConfig {
  bool physics2DEnabled = false;  // 2D bodies are not simulated; the switch only asks for a world
  bool physics3DEnabled = true;
  PhysFixed lockedTimeStep = PhysFixed::FromRatio(1, 50);  // seconds per step
  PhysVector3 gravity3D{PhysFixed::kZero, PhysFixed::FromRatio(-981, 100), PhysFixed::kZero};
  int solverIterations = 8;
  PhysFixed linearSlop = PhysFixed::FromRatio(5, 1000);        // penetration left alone (m)
  PhysFixed baumgarte = PhysFixed::FromRatio(2, 10);           // share of deeper penetration removed per step
  PhysFixed maxPushSpeed = PhysFixed::FromInt(3);              // m/s at most used to push bodies apart
  PhysFixed bounceThreshold = PhysFixed::FromInt(1);           // closing speeds below this do not bounce (m/s)

  [[nodiscard]] bool WantsWorld() const noexcept { return physics2DEnabled || physics3DEnabled; }
};

}  // namespace physfix

#pragma once
// The distance band of a shot toward the goal and its blend factor t: up to FullInGoal t is the
// distance minus FullInGoal (zero or negative), within HalfGround and FullGround the share of the
// band covered, beyond FullGround 2. The band names the hero attributes it reads ("ComeIn" + name
// + "Min" / "Max").
#include <string>

#include "framesync/MatchHub.h"

namespace FrameSync {

struct ShotBand {
  enum Kind { FullInGoal, HalfGround, FullGround };
  Kind kind;
  float t;

  [[nodiscard]] static ShotBand Of(float distance, const ShotConfig& config) noexcept {
    if (distance <= config.FullInGoal) return {FullInGoal, distance - config.FullInGoal};
    if (distance <= config.HalfGround)
      return {HalfGround, (distance - config.FullInGoal) / (config.HalfGround - config.FullInGoal)};
    if (distance <= config.FullGround)
      return {FullGround, (distance - config.HalfGround) / (config.FullGround - config.HalfGround)};
    return {FullGround, 2.0f};
  }
  [[nodiscard]] std::string Name() const {
    return kind == FullInGoal ? "FullInGoal" : kind == HalfGround ? "HalfGround" : "FullGround";
  }
};

}  // namespace FrameSync

/*
 * Mirrors the pad's direction by team and half and lays it flat on the pitch, pad y becoming world
 * z.
 */
#include "match/hud/PadDirection.h"

#include "match/hud/HudServices.h"
#include "match/services/MatchViewServices.h"

namespace Match {

engine::Vector3 PitchDirection(engine::Vector3 pad, Sim::TeamFlag team, bool firstHalf) noexcept {
  const bool red = team == Sim::TeamFlag::RedTeam;
  // Red in the second half gives -1, so pad (3, 4) becomes (-0.6, 0, -0.8). A team of None counts
  // as not red.
  const float side = red == firstHalf ? 1.0f : -1.0f;
  return engine::Vector3{side * pad.x, 0.0f, side * pad.y}.Normalized();
}

engine::Vector3 LocalPitchDirection(engine::Vector3 pad) {
  const MatchViewServices* services = MatchViewServices::Current();
  const Sim::TeamFlag team = services != nullptr ? services->LocalPlayer().teamFlag : Sim::TeamFlag::None;
  return PitchDirection(pad, team, HudServices::FirstHalf());
}

}  // namespace Match

#pragma once
// Registers what the match's data names: the engine's animation and rendering kinds, the match
// configuration kinds (MatchConfigTypes.h), the view components "RoleManager", "RoleInit",
// "FootBallManager", "GoalAnimatorManager", "FootBallSmokeEffect", "FootBallEffectScripts",
// "ShootBallCheckAreaCollider", the audience's "Guanzhong", "GuanZhongAI", "GuanZhongManager" and the
// goal net's "NetScripts", and the
// models' outline shader "HaloOutline" ("_HaloOutlineColor", "_HaloOutlineWidth"). Call once at
// start-up, before such data is read.
#include "match/views/ViewTemplates.h"  // kOutlineShaderName

namespace Match {

void RegisterMatchTypes();

}  // namespace Match

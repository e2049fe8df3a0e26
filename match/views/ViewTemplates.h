#pragma once
// The view templates the client ships for the default match, as built-in resources: the role's
// entity view "RoleView" (RoleInit; children "Model", the team-flag holder at index 1 and the
// local-only child at index 2), the hero model "HeroModel" (Animator with "HeroAnimator",
// RoleManager, a capsule collider two units tall standing on the model; outlined meshes at
// children 1 and 2) and the ball's view "FootBall" (Animator,
// FootBallManager; its outlined mesh at child 1). "HeroAnimator" has a bool for every simulation
// state and the upper-body layer 1 with "Empty" and the one-second "GiveMeBall"; "HaloOutline" is
// the outline material. Needs RegisterMatchTypes; main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/animation/AnimatorController.h"

namespace Match {

inline constexpr std::string_view kRoleViewTemplate = "RoleView";
inline constexpr std::string_view kHeroModelTemplate = "HeroModel";
inline constexpr std::string_view kFootBallTemplate = "FootBall";
inline constexpr std::string_view kHeroAnimatorController = "HeroAnimator";
inline constexpr std::string_view kOutlineMaterial = "HaloOutline";
inline constexpr std::string_view kOutlineShaderName = "HaloOutline";

// "HeroAnimator" (the ball plays its three states on it too).
[[nodiscard]] std::shared_ptr<engine::AnimatorController> HeroAnimatorController();
// The bundle's bytes (engine bundle format).
[[nodiscard]] std::string DefaultViewTemplatesBundle();
// Decodes the bundle and adds each asset as a built-in resource under its name; false (logged)
// when it does not decode.
bool AddDefaultViewTemplates();

}  // namespace Match

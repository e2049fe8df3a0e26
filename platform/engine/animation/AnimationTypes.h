#pragma once
// Registers the animation kinds by name, so templates and bundles can name them: the component
// "Animator" (ComponentTypes) and the bundle asset kinds "animationclip", "animatorcontroller" and "avatar"
// (AssetTypes). Call once at start-up, before such data is read.
namespace engine {

void RegisterAnimationTypes();

}  // namespace engine

/*
 * Enters the animator component and the three animation asset types in the registries through
 * which data refers to them by name.
 */
#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/AssetTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/Avatar.h"

namespace engine {

void RegisterAnimationTypes() {
  ComponentTypes::Register<Animator>("Animator");
  AssetTypes::Register<AnimationClip>();
  AssetTypes::Register<AnimatorController>();
  AssetTypes::Register<Avatar>();
}

}  // namespace engine

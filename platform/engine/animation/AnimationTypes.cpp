#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/AssetTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes() {
  ComponentTypes::Register<Animator>("Animator");
  AssetTypes::Register<AnimationClip>();
  AssetTypes::Register<AnimatorController>();
}

}  // namespace engine

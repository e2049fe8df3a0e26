/*
 * Chains two uniform scale tweens through a completion callback, which checks its reference to the
 * transform first, since the object may be gone when step one ends.
 */
#include "lobby/widgets/SetTweenScripts.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/PropertyTween.h"

namespace Lobby {

void SetTweenScripts::SetTween(float timer1, float timer2, float scale1, float scale2) {
  const engine::Ref<engine::Transform> target(GetTransform());
  (void)tween::ScaleLocal(target.Get(), {scale1, scale1, scale1}, timer1).OnComplete([target, timer2, scale2] {
    if (target) (void)tween::ScaleLocal(target.Get(), {scale2, scale2, scale2}, timer2);
  });
}

}  // namespace Lobby

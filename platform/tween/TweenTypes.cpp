/*
 * Binds name strings to the two tween component classes, so it has to run before a template naming
 * them is built.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace tween {

void RegisterComponentTypes() {
  engine::ComponentTypes::Register<TweenAnimation>("TweenAnimation");
  engine::ComponentTypes::Register<TweenPath>("TweenPath");
}

}  // namespace tween

/*
 * Binds five component classes to strings spelled like the classes themselves; the call has to
 * come before a template that names one of them is built, and a renamed string breaks such
 * templates.
 */
#include "match/framesync_ball/FootBallTypes.h"

#include "match/framesync_ball/FootBallCompanions.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/ComponentTypes.h"

namespace Match {

void RegisterFramesyncBallTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<FootBallControllerComponent>("FootBallControllerComponent");
  ComponentTypes::Register<FootBallPhysicsComponent>("FootBallPhysicsComponent");
  ComponentTypes::Register<FootBallToGoalCollider>("FootBallToGoalCollider");
  ComponentTypes::Register<OnCollisionScripts>("OnCollisionScripts");
  ComponentTypes::Register<Ball>("Ball");
}

}  // namespace Match

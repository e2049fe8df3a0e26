/*
 * Routes physics contacts from the framework's signals to the components that act on them. The
 * goal and zone entities come from the GameManager singleton, and without one a contact is
 * dropped. Trigger entries and exits share one routine that is given the member functions to call,
 * while collision entries take a shorter path to the goals alone. An entity that lacks the
 * component is passed over.
 */
#include "sim/systems/PhysicsSystem.h"

#include "platform/simfw/frame/Frame.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/PenaltyZone.h"

namespace Sim::Custom::System {

namespace {

// Calls `visit` on the component of each entity that carries one, in the given order. The entity
// handles are read first: a handler may change the match state.
template <class Component, class Visit>
void ForEach(simfw::Frame& frame, std::initializer_list<EntityHandle> entities, Visit visit) {
  for (const EntityHandle entity : entities) {
    if (Component* component = frame.GetComponent<Component>(entity)) visit(*component);
  }
}

template <class Contact, class Goal, class Zone>
void ToGoalsAndZones(simfw::Frame& frame, const Contact& contact, Goal goal, Zone zone) {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return;
  // The handles are copied before the first handler runs, so the zones visited after the goals are
  // those named when the contact arrived, even if a goal's handler changes the match state.
  const EntityHandle redGoal = game->redGoal;
  const EntityHandle blueGoal = game->blueGoal;
  const PenaltyZoneEntityRef zones = game->penaltyZoneEntityRef;
  ForEach<GoalCheck>(frame, {redGoal, blueGoal}, [&](GoalCheck& check) { (check.*goal)(frame, contact); });
  ForEach<PenaltyZone>(frame, {zones.redZone, zones.blueZone},
                       [&](PenaltyZone& area) { (area.*zone)(frame, contact); });
}

}  // namespace

void PhysicsSystem::TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) {
  ToGoalsAndZones(frame, contact, &GoalCheck::TriggerEntered, &PenaltyZone::TriggerEntered);
}

void PhysicsSystem::TriggerExited(simfw::Frame& frame, const simfw::TriggerContact& contact) {
  ToGoalsAndZones(frame, contact, &GoalCheck::TriggerExited, &PenaltyZone::TriggerExited);
}

void PhysicsSystem::CollisionEntered(simfw::Frame& frame, const simfw::CollisionContact& contact) {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return;
  ForEach<GoalCheck>(frame, {game->redGoal, game->blueGoal},
                     [&](GoalCheck& check) { check.CollisionEntered(frame, contact); });
}

}  // namespace Sim::Custom::System

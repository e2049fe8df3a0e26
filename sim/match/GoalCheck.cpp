/*
 * Turns physics contacts of the ball with a goal into match effects: entering the trigger passes
 * the credited team to GameManager::ComeInGoal, and striking a listed part slows the ball.
 */
#include "sim/match/GoalCheck.h"

#include "platform/simfw/physics/SimBody.h"
#include "sim/match/GameManager.h"

namespace Sim {

void GoalCheck::TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) noexcept {
  // Predicted ticks may be simulated again, so a goal counted there could be counted twice.
  if (frame.IsPredicted() || contact.entity != entityRef) return;
  GameManager* game = frame.GetSingleton<GameManager>();
  if (game != nullptr && contact.other == game->football) game->ComeInGoal(frame, comeInGoalTeamFlag);
}

void GoalCheck::CollisionEntered(simfw::Frame& frame, const simfw::CollisionContact& contact) noexcept {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr || contact.other != game->football) return;
  auto* body = frame.GetComponent<simfw::SimBody>(game->football);
  if (body == nullptr || !reduceFootBallVPhysicsBodyList.IsAllocated()) return;
  // Each listing of the part halves the velocity once more.
  for (const EntityHandle part : frame.ResolveList(reduceFootBallVPhysicsBodyList)) {
    if (part != contact.entity) continue;
    // A part listed twice turns a speed of 8 into 4 and then 2.
    body->velocity = {body->velocity.x / 2, body->velocity.y / 2, body->velocity.z / 2};
  }
  // Goal-net contacts (playGoalAnimatorPhysicsBodyList) have no simulation effect.
}

}  // namespace Sim

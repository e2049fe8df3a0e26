#pragma once
// Registers the frame-sync ball's scene components by name (ComponentTypes), so templates can name
// them: "FootBallControllerComponent", "FootBallPhysicsComponent", "FootBallToGoalCollider",
// "OnCollisionScripts", "Ball".
namespace Match {

void RegisterFramesyncBallTypes();

}  // namespace Match

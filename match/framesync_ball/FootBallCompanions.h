#pragma once
// The small components that act on the frame-sync ball:
// - FootBallPhysicsComponent (on the ball): tracks its deterministic contact with the net
//   (layer "FootBallNet": hitWall, a logged contact point and the shot explosion there) and the
//   ground (layer "FootBallGround": hitGround); the flags clear when the contact ends.
// - FootBallToGoalCollider (at a goal): a ball tagged "FootBall" that is the match ball and faster
//   than 2 drops straight down (its horizontal deterministic velocity goes).
// - OnCollisionScripts (on goal parts): hit sounds while the ball is the match ball.
// - Ball: an empty marker.
// Main thread only (synced callbacks run after each locked step).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physfix/scene/SyncedBehaviour.h"

namespace physfix {
class PhysRigidBody;
class PhysSphereCollider;
}  // namespace physfix

namespace Match {

class FootBallControllerComponent;

class FootBallPhysicsComponent : public physfix::SyncedBehaviour {
 public:
  static constexpr const char* kNetLayer = "FootBallNet";
  static constexpr const char* kGroundLayer = "FootBallGround";

  bool hitWall = false;
  bool hitGround = false;

  void OnSyncedCollisionEnter(const physfix::PhysCollision& collision) override;
  void OnSyncedCollisionExit(const physfix::PhysCollision& collision) override;
  [[nodiscard]] physfix::PhysRigidBody* GetSyncRigidBody() const;
  [[nodiscard]] physfix::PhysSphereCollider* GetSyncSphereCollider() const;
};

class FootBallToGoalCollider : public physfix::SyncedBehaviour {
 public:
  static constexpr float kDropSpeed = 2.0f;
  void OnSyncedCollisionEnter(const physfix::PhysCollision& collision) override;
};

class OnCollisionScripts : public physfix::SyncedBehaviour {
 public:
  std::vector<std::string> clipName;
  void OnSyncedCollisionEnter(const physfix::PhysCollision& collision) override;
};

class Ball : public engine::Behaviour {};

}  // namespace Match

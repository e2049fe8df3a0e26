#pragma once
// What the presentation reads of a match scene, kept this narrow so that cameras, screen effects
// and tracks build without the match client: the battle scene hub of the live match and the
// offline scene's main system each implement it and publish themselves while they live (Battle()
// and Offline(); null when there is none). Main thread only.
#include "platform/engine/Transform.h"

namespace Presentation {

// The camera rectangles of the match configuration (world units).
struct CameraLimitConfig {
  bool CameraLimitEnable = true;
  float CameraLimitNormalMinX = 0, CameraLimitNormalMaxX = 0, CameraLimitNormalMinZ = 0,
        CameraLimitNormalMaxZ = 0;
  float CameraLimitRightMinX = 0, CameraLimitRightMaxX = 0, CameraLimitRightMinZ = 0,
        CameraLimitRightMaxZ = 0;
  float CameraLimitRightSecondHalfMinX = 0, CameraLimitRightSecondHalfMAXX = 0;
  float CameraLimitRightSecondHalfMinZ = 0, CameraLimitRightSecondHalfMAXZ = 0;
};

class MatchSceneLink {
 public:
  enum class Kind { Battle, Offline };

  MatchSceneLink(const MatchSceneLink&) = delete;
  MatchSceneLink& operator=(const MatchSceneLink&) = delete;

  // The ball's object; null when the scene has none.
  [[nodiscard]] virtual engine::Transform* Ball() const = 0;
  // The role the local player's move joystick controls; null when none.
  [[nodiscard]] virtual engine::Transform* LeadRole() const = 0;
  // Team of the lead role (1 red, 2 blue).
  [[nodiscard]] virtual int LeadRoleTeam() const = 0;
  [[nodiscard]] virtual bool IsFirstHalf() const = 0;
  // The goal on the left carries the tag "Blue".
  [[nodiscard]] virtual bool LeftGoalIsBlue() const = 0;
  // The match configuration's camera limits; null when the scene has no configuration.
  [[nodiscard]] virtual const CameraLimitConfig* CameraLimits() const = 0;

  [[nodiscard]] static MatchSceneLink* Battle() noexcept { return battle_; }
  [[nodiscard]] static MatchSceneLink* Offline() noexcept { return offline_; }

 protected:
  // Publishes this link as the scene of its kind until it is destroyed (or another one of the
  // kind is made).
  explicit MatchSceneLink(Kind kind) : kind_(kind) { Slot() = this; }
  ~MatchSceneLink() {
    if (Slot() == this) Slot() = nullptr;
  }

 private:
  MatchSceneLink*& Slot() noexcept { return kind_ == Kind::Battle ? battle_ : offline_; }
  Kind kind_;
  static inline MatchSceneLink* battle_ = nullptr;
  static inline MatchSceneLink* offline_ = nullptr;
};

}  // namespace Presentation

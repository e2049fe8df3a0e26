/*
 * Runs a fixed chain of checks over one finished frame and stops at the first that fails, so a
 * result names one breach even if several hold. World-wide checks on the bodies and the ball come
 * first, then the roles are walked once, each tested for ground, penetration and, if it holds the
 * ball, reach. It only reads the frame and keeps nothing between calls.
 */
#include "sim/checks/MatchInvariants.h"

#include <spdlog/fmt/fmt.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/PhysicsContacts.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace Sim::Checks {

namespace {

std::string Show(const SimVector3& v) {
  return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x.ToDouble(), v.y.ToDouble(), v.z.ToDouble());
}

// Both bounds are included, so a point exactly on a face counts as within.
bool Within(const SimVector3& p, const SimVector3& low, const SimVector3& high) noexcept {
  return p.x >= low.x && p.y >= low.y && p.z >= low.z && p.x <= high.x && p.y <= high.y && p.z <= high.z;
}

}  // namespace

std::string InvariantBreach::Describe() const {
  return fmt::format("tick {}, entity {}: {}", tick, entity.index, what);
}

std::optional<InvariantBreach> FindInvariantBreach(const simfw::Frame& frame, const InvariantLimits& limits) {
  const GameManager* game = frame.GetSingleton<GameManager>();
  // A frame without a GameManager has no match to check and reports no breach.
  if (game == nullptr) return std::nullopt;
  const auto breach = [&](EntityHandle entity, std::string what) {
    return std::optional<InvariantBreach>(InvariantBreach{frame.Tick(), entity, std::move(what)});
  };
  const simfw::PhysicsSettings* settings = simfw::PhysicsSettings::Of(frame);
  // Without a bounded world box the ball and ground checks are skipped, while penetration and
  // holder reach are still checked.
  const bool boxed = settings != nullptr && settings->Bounded();
  const auto* contacts = frame.GetSingleton<simfw::PhysicsContacts>();
  // The count is compared with zero, not with an earlier frame's, so as long as it stays above
  // zero this breach hides the later ones.
  if (contacts != nullptr && contacts->bodiesPutBack > 0) {
    return breach(game->football,
                  fmt::format("a body was put back into the world box ({} so far)", contacts->bodiesPutBack));
  }
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (boxed && ball != nullptr) {
    const SimVector3 margin{limits.pitchMargin, limits.pitchMargin, limits.pitchMargin};
    if (!Within(ball->position, settings->worldMin - margin, settings->worldMax + margin)) {
      return breach(game->football, "ball outside the pitch at " + Show(ball->position));
    }
  }
  for (auto [entity, role, transform] : frame.Filter<RoleBase, simfw::SimTransform>()) {
    // The absolute difference catches a role sunk below the floor as well as one lifted above it.
    if (boxed && SimFixed::Abs(transform->position.y - settings->worldMin.y) > limits.groundTolerance) {
      return breach(entity, "role off the ground at " + Show(transform->position));
    }
    if (const auto inside = simfw::CharacterMover::DeepestPenetration(frame, entity);
        inside && inside->depth > limits.insideTolerance) {
      return breach(
          entity, fmt::format("role {:.3f} deep in the collider of entity {} at {}", inside->depth.ToDouble(),
                              inside->blocker.index, Show(transform->position)));
    }
    // The holder: the role of the holding slot that has the ball (a dummy of that slot has not).
    if (ball == nullptr || game->footballRight < 0 || role->playerRef.Index() != game->footballRight ||
        !role->HasBall()) {
      continue;
    }
    SimVector3 gap = ball->position - transform->position;
    // Only the ground distance counts: a ball 3 up and 1 away gives a gap of 1, within the default
    // 1.5.
    gap.y = SimFixed::kZero;
    if (gap.Magnitude() > limits.holderReach) {
      return breach(entity, fmt::format("holder {:.3f} from the ball", gap.Magnitude().ToDouble()));
    }
  }
  return std::nullopt;
}

}  // namespace Sim::Checks

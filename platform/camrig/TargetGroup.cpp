/*
 * Builds the group's sphere in two passes, since the radius needs the finished weighted centre.
 */
#include "platform/camrig/TargetGroup.h"

#include <algorithm>

namespace camrig {

std::optional<BoundingSphere> TargetGroup::Sphere() const {
  engine::Vector3 sum;
  float totalWeight = 0.0f;
  for (const Target& member : targets_) {
    if (!member.target || member.weight <= 0.0f) continue;
    sum += member.target->Position() * member.weight;
    totalWeight += member.weight;
  }
  // Also keeps the division below from dividing by zero.
  if (totalWeight <= 0.0f) return std::nullopt;
  BoundingSphere sphere{sum / totalWeight, 0.0f};
  for (const Target& member : targets_) {
    if (!member.target || member.weight <= 0.0f) continue;
    // Weights 1 and 3 at x = 0 and 4 centre on 3; with zero radii the sphere's is 3.
    sphere.radius = std::max(sphere.radius, engine::Vector3::Distance(sphere.centre, member.target->Position()) + member.radius);
  }
  return sphere;
}

}  // namespace camrig

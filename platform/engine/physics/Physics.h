#pragma once
// Physics queries and settings of the current engine. Rays are cast against the colliders that
// take part (Collider.h) on the layers of the mask, along a direction that is normalised first (a
// zero direction hits nothing); a collider the ray starts inside is not hit, as engines answer.
// Triggers are hit unless the query or the setting says otherwise. Main thread only.
#include <limits>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};  // unit, out of the surface hit
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid until the end of the frame
  [[nodiscard]] Rigidbody* GetRigidbody() const { return collider ? collider->GetAttachedRigidbody() : nullptr; }
  [[nodiscard]] Transform* GetTransform() const { return collider ? collider->GetTransform() : nullptr; }
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance into `hit`; false (hit untouched) when there is none.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider hit, nearest first (equal distances in the order the colliders were enabled).
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                                          int layerMask = kDefaultRaycastLayers,
                                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  [[nodiscard]] static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  [[nodiscard]] static bool AutoSimulation();
  static void SetAutoSimulation(bool on);
  [[nodiscard]] static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // One physics step of `seconds` now (forces, then trigger reports), whatever autoSimulation is.
  static void Simulate(float seconds);
};

}  // namespace engine

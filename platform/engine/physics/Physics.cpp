/*
 * Answers ray queries by testing the current scene's colliders one after another, and passes
 * settings and manual steps on to that scene. Both Raycast forms and RaycastAll go through Cast,
 * which filters by layer and trigger, asks each collider for its world shape and returns the hits
 * sorted by distance. A query therefore sees the transforms as they stand when it is made, not as
 * of the last step.
 */
#include "platform/engine/physics/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, bool nearestOnly) {
  std::vector<RaycastHit> hits;
  const Vector3 unit = direction.Normalized();
  // The negated comparison turns away NaN as well as negative distances, since NaN fails every
  // ordered comparison.
  if (unit == Vector3::Zero() || !(maxDistance >= 0.0f)) return hits;
  PhysicsScene& scene = PhysicsScene::Current();
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && scene.Settings().queriesHitTriggers);
  const auto mask = static_cast<unsigned>(layerMask);
  for (Collider* c : scene.Colliders()) {
    const int layer = c->GetGameObject()->GetLayer();
    // The range check must come before the shift, which is undefined for 32 or more. With the
    // default mask, ~4, a collider on layer 2 is skipped here.
    if (layer < 0 || layer >= 32 || !(mask & (1u << layer)) || (c->IsTrigger() && !withTriggers)) continue;
    // Once something is hit, a nearest-only query looks no further than that distance, which lets
    // later shapes be rejected sooner.
    const float reach = nearestOnly && !hits.empty() ? hits[0].distance : maxDistance;
    const auto hit = convex::Raycast(c->WorldShape(), origin, unit, reach);
    // On equal distances the collider met first stays, the same one that the stable sort puts
    // first for RaycastAll.
    if (!hit || (nearestOnly && !hits.empty() && hit->distance >= hits[0].distance)) continue;
    const RaycastHit found{origin + unit * hit->distance, hit->normal, hit->distance, c};
    if (nearestOnly) {
      hits.assign(1, found);
    } else {
      hits.push_back(found);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  const auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
  if (hits.empty()) return false;
  // Written only on success, so the caller's earlier value survives a miss.
  hit = hits[0];
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return !Cast(origin, direction, maxDistance, layerMask, triggers, true).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return Cast(origin, direction, maxDistance, layerMask, triggers, false);
}

Vector3 Physics::Gravity() { return PhysicsScene::Current().Settings().gravity; }
void Physics::SetGravity(Vector3 gravity) { PhysicsScene::Current().Settings().gravity = gravity; }
bool Physics::AutoSimulation() { return PhysicsScene::Current().Settings().autoSimulation; }
void Physics::SetAutoSimulation(bool on) { PhysicsScene::Current().Settings().autoSimulation = on; }
bool Physics::QueriesHitTriggers() { return PhysicsScene::Current().Settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { PhysicsScene::Current().Settings().queriesHitTriggers = on; }
void Physics::Simulate(float seconds) { PhysicsScene::Current().Simulate(seconds); }

}  // namespace engine

/*
 * Answers each query by walking the entities that have both a collider and a transform, placing
 * each shape in the world and testing it exactly. What passes goes through PhysicsHits::Add, which
 * keeps the list ordered as it grows, so the order of the walk does not show in the result. The
 * ray forms become line casts, and the single-hit forms gather the full list and take its head.
 */
#include "platform/simfw/physics/SimPhysics.h"

#include <array>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/PhysicsScene.h"
#include "platform/simfw/physics/SimCollider.h"

namespace simfw {
namespace {

// Calls answer(entity, shape) for every collider a query with this mask sees.
template <class Answer>
void ForEachQueried(Frame& frame, LayerMask layers, bool includeTriggers, Answer answer) {
  for (auto [entity, collider, transform] : frame.Filter<SimCollider, SimTransform>()) {
    if (collider->IsEnabled() && layers.Contains(collider->layer) && (includeTriggers || !static_cast<bool>(collider->isTrigger))) {
      answer(entity, physics::PlacedShape(entity, *collider, *transform).shape);
    }
  }
}

PhysicsHits Overlap(Frame& frame, const WorldShape& query, LayerMask layers, bool includeTriggers) noexcept {
  PhysicsHits hits;
  ForEachQueried(frame, layers, includeTriggers, [&](EntityHandle entity, const WorldShape& shape) {
    if (Overlaps(query, shape)) {
      // The distance runs from the centre of the query shape, not from its surface, so the list is
      // ordered by closeness to that centre.
      hits.Add(PhysicsHit{entity, query.center, SimVector3::kZero, DistanceToPoint(shape, query.center)});
    }
  });
  return hits;
}

std::optional<PhysicsHit> First(const PhysicsHits& hits) noexcept {
  // The list is sorted, so its head is the nearest hit. Indexing does no bounds check, hence the
  // test for empty first.
  return hits.Empty() ? std::nullopt : std::optional<PhysicsHit>(hits[0]);
}

SimVector3 RayEnd(const SimVector3& origin, const SimVector3& direction, SimFixed maxDistance) noexcept {
  // Normalizing makes maxDistance a length in world units: direction (0, 0, 5) with maxDistance 2
  // ends 2 units away, not 10.
  return origin + direction.Normalized() * maxDistance;
}

}  // namespace

void PhysicsHits::Add(const PhysicsHit& hit) noexcept {
  // Entity index and version break ties in distance, so equal distances still have one fixed
  // order.
  const auto key = [](const PhysicsHit& h) { return std::tuple(h.distance.raw, h.entity.index, h.entity.version); };
  int at = count_;
  while (at > 0 && key(hit) < key(hits_[static_cast<std::size_t>(at - 1)])) {
    --at;
  }
  // The list is full and nothing in it sorts after the new hit, so the new one is dropped.
  if (at == kCapacity) {
    truncated_ = true;
    return;
  }
  // Full, but the new hit belongs inside: giving up the last one first keeps the shift below
  // within the array, its first write going to slot 63.
  if (count_ == kCapacity) {
    truncated_ = true;
    --count_;
  }
  // Runs from the back so that each hit is copied before its slot is overwritten.
  for (int i = count_; i > at; --i) {
    hits_[static_cast<std::size_t>(i)] = hits_[static_cast<std::size_t>(i - 1)];
  }
  hits_[static_cast<std::size_t>(at)] = hit;
  ++count_;
}

PhysicsHits SimPhysics::LineCastAll(Frame& frame, const SimVector3& from, const SimVector3& to, LayerMask layers,
                                    bool includeTriggers) noexcept {
  PhysicsHits hits;
  const SimFixed length = SimVector3::Distance(from, to);
  ForEachQueried(frame, layers, includeTriggers, [&](EntityHandle entity, const WorldShape& shape) {
    if (const std::optional<SegmentHit> hit = CastSegment(shape, from, to)) {
      // The fraction has 32 fractional bits, and the product needs 128 bits before the shift. A
      // length of 10 units (raw 655360) at fraction 2^31 gives raw 327680, 5 units.
      const SimFixed distance{detail::Wrap64((detail::Int128{length.raw} * hit->fraction) >> 32)};
      hits.Add(PhysicsHit{entity, hit->point, hit->normal, distance});
    }
  });
  return hits;
}

std::optional<PhysicsHit> SimPhysics::LineCast(Frame& frame, const SimVector3& from, const SimVector3& to, LayerMask layers,
                                               bool includeTriggers) noexcept {
  return First(LineCastAll(frame, from, to, layers, includeTriggers));
}

PhysicsHits SimPhysics::RayCastAll(Frame& frame, const SimVector3& origin, const SimVector3& direction, SimFixed maxDistance,
                                   LayerMask layers, bool includeTriggers) noexcept {
  return LineCastAll(frame, origin, RayEnd(origin, direction, maxDistance), layers, includeTriggers);
}

std::optional<PhysicsHit> SimPhysics::RayCast(Frame& frame, const SimVector3& origin, const SimVector3& direction,
                                              SimFixed maxDistance, LayerMask layers, bool includeTriggers) noexcept {
  return First(RayCastAll(frame, origin, direction, maxDistance, layers, includeTriggers));
}

PhysicsHits SimPhysics::OverlapSphere(Frame& frame, const SimVector3& center, SimFixed radius, LayerMask layers,
                                      bool includeTriggers) noexcept {
  return Overlap(frame, WorldShape::Sphere(center, radius), layers, includeTriggers);
}

SimVector3 SimPhysics::SweepSphere(Frame& frame, const SimVector3& from, const SimVector3& to,
                                   SimFixed radius, LayerMask ignoreLayers) noexcept {
  // The centre moves at most the path's length from the start, so adding the radius covers
  // whatever the sphere can touch on the way.
  const std::optional<physics::SweepHit> hit = physics::SweepSphere(
      from, to, radius, physics::GatherBlockers(frame, from, SimVector3::Distance(from, to) + radius, ignoreLayers));
  return hit ? hit->center : to;
}

PhysicsHits SimPhysics::OverlapBox(Frame& frame, const SimVector3& center, const SimVector3& halfExtents,
                                   const SimQuaternion& rotation, LayerMask layers, bool includeTriggers) noexcept {
  return Overlap(frame, WorldShape::Box(center, halfExtents, rotation), layers, includeTriggers);
}

}  // namespace simfw

/*
 * Checks line casts, ray casts, overlaps and sphere sweeps against one row of thin boxes along +x,
 * then the hit list on its own. Each scene test builds a fresh row through LineScene and turns the
 * hits into label ids, so one list comparison covers both which colliders answered and in what
 * order. The expected numbers follow from the box faces, which lie 0.1 either side of each centre.
 * The last test fills a PhysicsHits by hand and needs no scene.
 */
#include "platform/simfw/physics/SimPhysics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/simfw/physics/tests/PhysicsTestScene.h"

namespace simfw::testing {
namespace {

// Keeps the order of the hits, so comparing the result also checks their sorting. Every hit entity
// must carry a Label.
std::vector<std::int32_t> Labels(PhysicsTestScene& scene, const PhysicsHits& hits) {
  std::vector<std::int32_t> labels;
  for (const PhysicsHit& hit : hits) labels.push_back(scene.Current().GetComponent<Label>(hit.entity)->id);
  return labels;
}

// Along +x from the origin: a switched-off wall at 2, walls at 3 and 5, the zone's blocking collider
// at 4, a zone trigger at 6, and two walls at exactly the same place at 8.
PhysicsTestScene LineScene() {
  // Box sizes are half extents: this wall fills x from 1.9 to 2.1. Its label 10 must not turn up
  // in any result.
  SceneObject off = At(10, V(2, 0, 0), Box(0.1, 1, 1));
  off.collider->SetEnabled(false);
  return PhysicsTestScene({off, At(11, V(3, 0, 0), Box(0.1, 1, 1)), At(12, V(4, 0, 0), Box(0.1, 1, 1, kZoneLayer)),
                           At(13, V(5, 0, 0), Box(0.1, 1, 1)), At(14, V(6, 0, 0), Trigger(0.1, 1, 1)),
                           At(15, V(8, 0, 0), Box(0.1, 1, 1)), At(16, V(8, 0, 0), Box(0.1, 1, 1))});
}

TEST(SimPhysics, LineCastAnswersEveryLayerHitByDistanceThenEntity) {
  PhysicsTestScene scene = LineScene();
  Frame& frame = scene.Current();
  const LayerMask walls = PhysicsSettings::Mask(frame, {"Wall"});
  const LayerMask wallsAndZones = PhysicsSettings::Mask(frame, {"Wall", "PenaltyZoneCollider"});
  // Ties the layer looked up by name to the constant the scene's colliders are built with.
  EXPECT_EQ(walls, LayerMask::Of(kWallLayer));

  const PhysicsHits all = SimPhysics::LineCastAll(frame, V(0, 0, 0), V(10, 0, 0), wallsAndZones);
  // 15 and 16 are both hit at 7.9, so their order rests on the entity alone.
  EXPECT_EQ(Labels(scene, all), (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16}));
  // The distance runs to the near face, 3 - 0.1 = 2.9, not to the centre.
  EXPECT_NEAR(all[0].distance.ToDouble(), 2.9, 1e-3);
  EXPECT_EQ(all[0].normal, V(-1, 0, 0));
  // The last argument turns triggers off: 14 drops out, while 12 stays because it is a blocking
  // collider on the zone layer.
  EXPECT_EQ(Labels(scene, SimPhysics::LineCastAll(frame, V(0, 0, 0), V(10, 0, 0), wallsAndZones, false)),
            (std::vector<std::int32_t>{11, 12, 13, 15, 16}));
  EXPECT_EQ(Labels(scene, SimPhysics::LineCastAll(frame, V(0, 0, 0), V(10, 0, 0), walls)), (std::vector<std::int32_t>{11, 13, 15, 16}));
  EXPECT_EQ(Labels(scene, SimPhysics::LineCastAll(frame, V(0, 0, 0), V(3.5, 0, 0), walls)), (std::vector<std::int32_t>{11}));
  // The line ends at 2.5, short of the face at 2.9, so the wall at 2 is the only one within reach.
  EXPECT_TRUE(SimPhysics::LineCastAll(frame, V(0, 0, 0), V(2.5, 0, 0), LayerMask::All()).Empty()) << "switched off";
  EXPECT_TRUE(SimPhysics::LineCastAll(frame, V(0, 0, 0), V(10, 0, 0), PhysicsSettings::Mask(frame, {"NoSuchLayer"})).Empty());

  // Cast backwards, both walls at 8 show their face at 8.1, 1.9 from the start.
  const std::optional<PhysicsHit> first = SimPhysics::LineCast(frame, V(10, 0, 0), V(0, 0, 0), walls);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(frame.GetComponent<Label>(first->entity)->id, 15) << "the lower entity of two at the same distance";

  const std::optional<PhysicsHit> ray = SimPhysics::RayCast(frame, V(0, 0, 0), V(2, 0, 0), F(4.5), wallsAndZones);
  ASSERT_TRUE(ray.has_value());
  EXPECT_EQ(frame.GetComponent<Label>(ray->entity)->id, 11);
  // The direction has length 2 but the reach stays 4.5: 12 is hit at 3.9, and 13 at 4.9 is not. If
  // the length scaled the reach to 9, 13 would be in the list too.
  EXPECT_EQ(Labels(scene, SimPhysics::RayCastAll(frame, V(0, 0, 0), V(2, 0, 0), F(4.5), wallsAndZones)),
            (std::vector<std::int32_t>{11, 12}));
}

TEST(SimPhysics, OverlapsAnswerByDistanceFromTheCentre) {
  PhysicsTestScene scene = LineScene();
  Frame& frame = scene.Current();
  // The sphere covers x from 4.0 to 5.2. Wall 13 begins 0.3 from the centre and wall 12 ends 0.5
  // from it, so the higher entity comes first here.
  EXPECT_EQ(Labels(scene, SimPhysics::OverlapSphere(frame, V(4.6, 0, 0), F(0.6), LayerMask::All())),
            (std::vector<std::int32_t>{13, 12}));
  EXPECT_EQ(Labels(scene, SimPhysics::OverlapSphere(frame, V(4.6, 0, 0), F(0.6), PhysicsSettings::Mask(frame, {"Wall"}))),
            (std::vector<std::int32_t>{13}));
  // The box covers x from 5 to 6 and touches 13 and 14, which lie equally far from its centre, so
  // the lower entity leads.
  EXPECT_EQ(Labels(scene, SimPhysics::OverlapBox(frame, V(5.5, 0, 0), V(0.5, 0.5, 0.5), SimQuaternion::kIdentity, LayerMask::All())),
            (std::vector<std::int32_t>{13, 14}));
  EXPECT_EQ(Labels(scene, SimPhysics::OverlapBox(frame, V(5.5, 0, 0), V(0.5, 0.5, 0.5), SimQuaternion::kIdentity, LayerMask::All(), false)),
            (std::vector<std::int32_t>{13}));
  EXPECT_TRUE(SimPhysics::OverlapSphere(frame, V(2, 0, 0), F(0.3), LayerMask::All()).Empty()) << "switched off";
}

TEST(SimPhysics, SweptSphereStopsClearOfTheFirstStaticColliderInItsWay) {
  PhysicsTestScene scene = LineScene();
  Frame& frame = scene.Current();
  const SimFixed r = F(0.11);
  // The last argument names the layers to ignore, the reverse of the casts' mask, so an empty one
  // lets every layer block.
  const SimVector3 stop = SimPhysics::SweepSphere(frame, V(0, 0, 0), V(10, 0, 0), r, {});
  EXPECT_NEAR(stop.x.ToDouble(), 2.9 - 0.11, 2e-3) << "the wall at 3, the switched-off one at 2 let through";
  // Strictly greater: the sphere must not end up touching the wall, though the check above allows
  // only a 0.002 gap.
  EXPECT_GT(DistanceToPoint(WorldShape::Box(V(3, 0, 0), V(0.1, 1, 1)), stop), r) << "clear of it";
  EXPECT_EQ(stop.y, SimFixed::kZero);
  EXPECT_NEAR(
      SimPhysics::SweepSphere(frame, V(3.5, 0, 0), V(10, 0, 0), r, LayerMask::Of(kWallLayer)).x.ToDouble(),
      3.9 - 0.11, 2e-3)
      << "ignoring the walls, the blocking collider at 4 stops it";
  EXPECT_NEAR(
      SimPhysics::SweepSphere(frame, V(3.5, 0, 0), V(10, 0, 0), r, LayerMask::Of(kZoneLayer)).x.ToDouble(),
      4.9 - 0.11, 2e-3);
  EXPECT_EQ(SimPhysics::SweepSphere(frame, V(3.5, 0, 0), V(10, 0, 0), r,
                                    LayerMask::Of(kWallLayer) | LayerMask::Of(kZoneLayer)),
            V(10, 0, 0))
      << "a trigger never stops it";
  // The sphere's front gets to about 3.71, short of the face at 3.9, and a free sweep must return
  // its end point exactly.
  EXPECT_EQ(SimPhysics::SweepSphere(frame, V(3.5, 0, 0), V(3.6, 0.1, 0), r, {}), V(3.6, 0.1, 0))
      << "nothing in the way";
}

TEST(SimPhysics, HitsKeepTheNearestWhenFull) {
  PhysicsHits hits;
  // Adds ten hits more than fit, farthest first, so nearer ones keep arriving after the list is
  // full and have to push out farther ones.
  for (int i = PhysicsHits::kCapacity + 9; i >= 0; --i) {
    // Halving gives neighbours the same distance, such as 6 and 7 both at 3, so the final order
    // also depends on the entity.
    hits.Add(PhysicsHit{EntityHandle{static_cast<std::uint32_t>(i), 1}, {}, {}, SimFixed::FromInt(i / 2)});
  }
  ASSERT_EQ(hits.Count(), PhysicsHits::kCapacity);
  EXPECT_TRUE(hits.Truncated());
  for (int i = 0; i < hits.Count(); ++i) EXPECT_EQ(hits[i].entity.index, static_cast<std::uint32_t>(i));
}

}  // namespace
}  // namespace simfw::testing

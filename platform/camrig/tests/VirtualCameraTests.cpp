/*
 * Checks the damping function by itself, then calls UpdateState directly with chosen time steps,
 * so no brain or frame loop takes part. The poses are worked out by hand from the target, the
 * offset and the lens. The order of updates within a test matters, because the first one after
 * enabling ignores damping and later ones do not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camrig/Damper.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace camrig {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing_support::Near;

TEST(Damper, CoversAllButOnePercentInTheDampTimeAtAnyFrameRate) {
  // A damp time of zero or less covers the whole distance at once, and a zero time step covers
  // none.
  EXPECT_FLOAT_EQ(Damper::Damp(10.0f, 0.0f, 0.1f), 10.0f);
  EXPECT_FLOAT_EQ(Damper::Damp(10.0f, -1.0f, 0.1f), 10.0f);
  EXPECT_FLOAT_EQ(Damper::Damp(10.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_NEAR(Damper::Damp(10.0f, 1.0f, 1.0f), 9.9f, 1e-4f);
  // Two half steps leave the same residual as one whole step.
  const float first = Damper::Damp(1.0f, 0.5f, 0.1f);
  // The second step works on what the first left over. At 0.1 s of a 0.5 s damp time 0.01^0.2 =
  // 0.398 remains, and its square, 0.158, is what a single 0.2 s step leaves.
  const float second = Damper::Damp(1.0f - first, 0.5f, 0.1f);
  EXPECT_NEAR(first + second, Damper::Damp(1.0f, 0.5f, 0.2f), 1e-6f);
  EXPECT_TRUE(Near(Damper::Damp(Vector3{2, 0, -4}, 1.0f, 1.0f), {1.98f, 0, -3.96f}));
}

class VirtualCameraTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  VirtualCamera* camera = engine::GameObject::Create("VCam")->AddComponent<VirtualCamera>();
  engine::Transform* hero = engine::GameObject::Create("Hero")->GetTransform();
};

TEST_F(VirtualCameraTest, FollowsWithItsOffsetAndLooksAtItsTarget) {
  camera->GetTransform()->SetPosition({5, 5, 5});
  camera->UpdateState(0.1f);  // no targets: where its transform is
  EXPECT_TRUE(Near(camera->State().position, {5, 5, 5}));

  hero->SetPosition({1, 0, 2});
  camera->SetFollow(hero);
  camera->SetLookAt(hero);
  camera->body.followOffset = {0, 3, -4};
  camera->aim.trackedObjectOffset = {0, 1, 0};
  camera->UpdateState(0.1f);
  EXPECT_TRUE(Near(camera->State().position, {1, 3, -2}));
  // The aim point is (1, 1, 2), the hero plus the tracked offset; less the camera's (1, 3, -2)
  // that gives (0, -2, 4).
  EXPECT_TRUE(Near(camera->State().rotation, Quaternion::LookRotation({0, -2, 4})));
  EXPECT_TRUE(Near(camera->GetTransform()->Position(), {1, 3, -2}));

  // With damping the body closes 99% of a jump in its damp time.
  camera->body.damping = 1.0f;
  hero->SetPosition({11, 0, 2});
  camera->UpdateState(1.0f);
  // The snap was spent by the first update, so this one is damped: 99% of the 10 units from x = 1
  // to x = 11.
  EXPECT_NEAR(camera->State().position.x, 1.0f + 9.9f, 1e-3f);
  // Re-enabled, it is placed at once.
  camera->SetEnabled(false);
  camera->SetEnabled(true);
  hero->SetPosition({-9, 0, 2});
  // Damping is still 1 s and the step is tiny, so landing exactly on the pose proves that enabling
  // armed the snap again.
  camera->UpdateState(0.01f);
  EXPECT_TRUE(Near(camera->State().position, {-9, 3, -2}));
}

TEST_F(VirtualCameraTest, TargetGroupGivesTheWeightedCentreAndFramesItsSphere) {
  auto* group = engine::GameObject::Create("Group")->AddComponent<TargetGroup>();
  EXPECT_FALSE(group->Sphere().has_value());
  engine::Transform* mate = engine::GameObject::Create("Mate")->GetTransform();
  engine::Transform* ghost = engine::GameObject::Create("Ghost")->GetTransform();
  hero->SetPosition({0, 0, 0});
  mate->SetPosition({6, 0, 0});
  // The centre is (1 * 0 + 2 * 6) / 3 = 4 on x. The ghost's weight of 0 keeps both its position
  // and its large radius out of the sphere.
  group->SetTargets({{hero, 1.0f, 1.0f}, {mate, 2.0f, 0.5f}, {ghost, 0.0f, 9.0f}});
  auto sphere = group->Sphere();
  ASSERT_TRUE(sphere.has_value());
  EXPECT_TRUE(Near(sphere->centre, {4, 0, 0}));
  EXPECT_FLOAT_EQ(sphere->radius, 5.0f);  // 4 to the hero + its radius 1

  camera->SetFollow(group->GetTransform());
  camera->SetLookAt(group->GetTransform());
  camera->body.followOffset = {0, 0, -1};
  camera->body.groupFramingSize = 0.5f;
  camera->lens.fieldOfView = 90.0f;  // tan 45 = 1: distance = 5 / 0.5
  camera->UpdateState(0.1f);
  // The offset is only 1 long, so the framing distance of 10 replaces its length and keeps its
  // direction.
  EXPECT_TRUE(Near(camera->State().position, {4, 0, -10}, 1e-3f));
  EXPECT_TRUE(Near(camera->State().rotation, Quaternion::Identity()));

  // Members gone or weightless: no target, the camera stays where it is.
  engine::Object::Destroy(hero->GetGameObject());
  engine::Object::Destroy(mate->GetGameObject());
  // The ghost is still a member, but without weight it yields no sphere, so neither follow nor
  // look-at has a point.
  camera->GetTransform()->SetPosition({7, 7, 7});
  camera->UpdateState(0.1f);
  EXPECT_TRUE(Near(camera->State().position, {7, 7, 7}));
  group->SetTargets({});
  EXPECT_TRUE(group->Targets().empty());
}

}  // namespace
}  // namespace camrig

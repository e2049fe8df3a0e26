/*
 * Checks the camera's mapping between world, screen and viewport points, and how the main camera
 * is chosen. Each expected point is worked out from the camera's position and the 1920x1080
 * screen. The third coordinate of a mapped point is its depth ahead of the camera.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;  // a 1920x1080 screen
  // Members are built in the order they are declared, so the engine exists before this object is
  // created.
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CameraTest, PerspectiveMapsTheViewFrustumOntoTheScreen) {
  camera->GetTransform()->SetPosition({0, 0, -10});
  // The centre of the view, the top edge at 60 degrees vertical view, and the right edge.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 0, 0}), {960, 540, 10}));
  // Half of the 60 degree view is 30, so at depth 10 the top edge lies 10 * tan(30) = 5.77 above
  // the centre. The right edge is 16/9 times as far.
  const float top = 10.0f * std::tan(30.0f * Mathf::kDeg2Rad);
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, top, 0}), {960, 1080, 10}, 1e-2f));
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({top * 16.0f / 9.0f, 0, 0}), {1920, 540, 10}, 1e-2f));
  // Turned to look down -x: a point ahead of it is at the centre again.
  camera->GetTransform()->SetRotation(Quaternion::Euler(0, -90, 0));
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({-5, 0, -10}), {960, 540, 5}, 1e-3f));
}

TEST_F(CameraTest, OrthographicMapsTheSizeOntoTheScreenHeight) {
  // The orthographic size is half the height in view: 540 units above and below make 1080, one per
  // pixel. With the camera at (960, 540), world x and y then equal screen x and y.
  camera->ReadProperties({{"orthographic", "true"}, {"orthographicSize", "540"}});
  camera->GetTransform()->SetPosition({960, 540, -10});
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({400, 300, 0}), {400, 300, 10}, 1e-3f));
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({400, 300, 50}), {400, 300, 60}, 1e-3f));
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 20}};
  camera->GetTransform()->SetPosition({1, 2, -10});
  camera->GetTransform()->SetRotation(Quaternion::Euler(10, 20, 0));
  for (const Vector3& p : points) EXPECT_TRUE(Near(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f));
  // A size of 5.4 shows 10.8 units over 1080 pixels, which gives 100 pixels per unit.
  camera->ReadProperties({{"orthographic", "true"}, {"orthographicSize", "5.4"}});
  for (const Vector3& p : points) EXPECT_TRUE(Near(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f));
  camera->GetTransform()->SetRotation(Quaternion::Identity());
  // 100 pixels right of the centre is one unit, so x goes from 1 to 2; depth 0 keeps the camera's
  // own z.
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({960 + 100, 540, 0}), {2, 2, -10}, 1e-4f));  // 100 px per unit
}

TEST_F(CameraTest, ViewportPointsAndTheMainCamera) {
  camera->GetTransform()->SetPosition({0, 0, -10});
  EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}));
  const float top = 10.0f * std::tan(30.0f * Mathf::kDeg2Rad);
  EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10}, 1e-4f));

  EXPECT_EQ(Camera::Main(), nullptr);  // not tagged
  camera->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  // The tag alone is not enough: a disabled camera is passed over.
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine

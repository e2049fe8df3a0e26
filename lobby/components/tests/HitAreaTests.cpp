/*
 * Checks which screen points count as hits on circle and polygon images, then how small helper
 * components turn or destroy their object. Shapes are probed in two ways: through the event
 * system's raycast, which needs an element on the canvas, and by calling IsPointInside directly,
 * which also works on plain objects. The last two tests build an engine of their own and step it
 * by hand, because those components act on frames and elapsed time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lobby/components/Destroyers.h"
#include "lobby/components/EZCircleImage.h"
#include "lobby/components/EZPolygonImage.h"
#include "lobby/components/FaceToCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/ui/tests/UiFixture.h"

namespace EZComponent {
namespace {

using engine::Vector2;
using engine::Vector3;
using UI::EZCircleImage;
using UI::EZPolygonImage;
using ui::testing_support::UiFixture;

class HitAreaTest : public UiFixture {
 protected:
  // A 300x300 element whose pivot lies at world (x, y) of the overlay canvas (world = screen).
  engine::GameObject* At(Vector2 world) {
    // The element is placed relative to the centre of a 1920x1080 screen, so world (400, 300)
    // becomes the anchored position (-560, -240).
    return Element("Shape", root, {world.x - 960, world.y - 540}, {300, 300})->GetGameObject();
  }
  [[nodiscard]] static bool Hit(Vector2 point, const engine::GameObject* go) {
    // The first hit is compared, so an element covered by another one does not count; the empty
    // check must come before front().
    const auto hits = ui::EventSystem::RaycastAll(point);
    return !hits.empty() && hits.front()->GetGameObject() == go;
  }
};

TEST_F(HitAreaTest, CircleHitsWithinItsRadius) {
  engine::GameObject* go = At({400, 300});
  auto* circle = go->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(50);
  auto* image = go->AddComponent<EZCircleImage>();
  struct Case {
    Vector2 point;
    bool hit;
  };
  // The radius is inclusive: 450 lies exactly 50 from the centre. (440, 340) is about 56.6 away,
  // so it misses although it is well inside the 300x300 rectangle.
  for (const Case& c : {Case{{450, 300}, true}, Case{{451, 300}, false}, Case{{400, 349}, true}, Case{{440, 340}, false}})
    EXPECT_EQ(Hit(c.point, go), c.hit) << c.point.x << "," << c.point.y;

  circle->SetOffset({100, 0});  // the centre moves by the offset, unscaled
  // The centre is now (500, 300) and 550 is on the rim. Doubling the offset would put the centre
  // at 600, and doubling the radius would reach 600, so either would accept 551.
  go->GetTransform()->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(image->IsPointInside({550, 300}, nullptr));
  EXPECT_FALSE(image->IsPointInside({551, 300}, nullptr));  // a scaled offset or radius would take it

  // Through a camera: this one sees the canvas 100 pixels to the left of where it lies.
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  // A half-height of 540 units on a 1080-pixel screen keeps one unit per pixel. With the camera at
  // x 1060 instead of 960, screen x 450 is world 550, on the rim, while screen 550 is world 650,
  // far outside.
  camera->ReadProperties({{"orthographic", "1"}, {"orthographicSize", "540"}});
  camera->GetTransform()->SetPosition({1060, 540, -10});
  EXPECT_TRUE(image->IsPointInside({450, 300}, camera));
  EXPECT_FALSE(image->IsPointInside({550, 300}, camera));
}

TEST_F(HitAreaTest, PolygonHitsByTheEvenOddRule) {
  engine::GameObject* square = engine::GameObject::Create("Square");
  square->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  auto* squareImage = square->AddComponent<EZPolygonImage>();
  engine::GameObject* triangle = engine::GameObject::Create("Triangle");
  triangle->GetTransform()->SetPosition({400, 300, 0});
  triangle->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {100, 0}, {50, 100}});
  auto* triangleImage = triangle->AddComponent<EZPolygonImage>();
  struct Case {
    const char* name;
    const EZPolygonImage* image;
    Vector2 point;
    bool hit;
  };
  // Crossings are counted towards the left: (150, 50) passes both vertical sides of the square, an
  // even number. For the triangle, (490, 390) is (90, 90) from its position, where the slopes lie
  // at x 45 and 55, so both are crossed and the point is out.
  const Case cases[] = {
      {"inside", squareImage, {50, 50}, true},
      {"right: two crossings", squareImage, {150, 50}, false},
      {"left: none", squareImage, {-10, 50}, false},
      {"level with the bottom: the horizontal edge and the left side", squareImage, {50, 0}, false},
      {"level with the top edge, left of it: the horizontal edge counts", squareImage, {-10, 100}, true},
      {"triangle, inside, at its position", triangleImage, {450, 350}, true},
      {"triangle, beside its slope", triangleImage, {490, 390}, false},
      {"triangle, at its apex: both edges there count", triangleImage, {450, 400}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.image->IsPointInside(c.point, nullptr), c.hit) << c.name;

  square->GetComponent<engine::PolygonCollider2D>()->SetPoints({});
  EXPECT_FALSE(squareImage->IsPointInside({50, 50}, nullptr));  // no outline, no hit
  // The first argument is the point and the other two are the ends of an edge, in either vertical
  // order. Only heights differ here: 5 and 7 lie within 5 to 10, ends included, and 11 does not.
  EXPECT_TRUE(EZPolygonImage::CheckHorizontalIntersection({0, 5}, {0, 10}, {0, 5}));
  EXPECT_TRUE(EZPolygonImage::CheckHorizontalIntersection({0, 7}, {0, 10}, {0, 5}));
  EXPECT_FALSE(EZPolygonImage::CheckHorizontalIntersection({0, 11}, {0, 5}, {0, 10}));
}

TEST_F(HitAreaTest, PolygonTakesTapsOnlyInsideItsOutline) {
  engine::GameObject* go = At({400, 300});
  // The points are relative to the pivot. Screen (500, 390) is (100, 90) from it, within the
  // rectangle's half size of 150, but at that height the triangle reaches only 5 to the right.
  go->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-100, -100}, {100, -100}, {0, 100}});
  go->AddComponent<EZPolygonImage>();
  EXPECT_TRUE(Hit({400, 300}, go));
  EXPECT_FALSE(Hit({500, 390}, go));  // inside the rectangle, outside the triangle

  engine::GameObject* bare = At({1400, 300});  // no collider: the whole rectangle
  bare->AddComponent<EZCircleImage>();
  // This point is 140 from the centre on both axes, about 198 in a straight line, so even a circle
  // filling the rectangle would miss it.
  EXPECT_TRUE(Hit({1540, 440}, bare));
}

TEST(FaceToCamera, TurnsItsForwardToTheCamera) {
  using engine::testing_support::Near;
  engine::Engine engine;
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  auto* face = sign->AddComponent<FaceToCamera>();
  engine.Step(0.02f);  // no camera: nothing
  EXPECT_TRUE(Near(sign->GetTransform()->Forward(), Vector3::Forward()));
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->GetTransform()->SetPosition({10, 0, 0});
  face->cameraObject = camera;
  engine.Step(0.02f);
  EXPECT_TRUE(Near(sign->GetTransform()->Forward(), {1, 0, 0}));
  face->ReadProperties({{"reverseZ", "true"}});
  engine.Step(0.02f);
  EXPECT_TRUE(Near(sign->GetTransform()->Forward(), {-1, 0, 0}));  // its back to the camera
  EXPECT_TRUE(Near(sign->GetTransform()->Up(), {0, 1, 0}));
}

TEST(Destroyers, EndTheirObjects) {
  engine::Engine engine;
  // A Ref tests false once its object is destroyed; a raw pointer would stay non-null and could
  // not show that.
  const engine::Ref<engine::GameObject> now = engine::GameObject::Create("Now");
  now->AddComponent<DestroyByTime>()->SetLifeTime(0);
  const engine::Ref<engine::GameObject> later = engine::GameObject::Create("Later");
  later->AddComponent<DestroyByTime>()->ReadProperties({{"LifeTime", "0.5"}});
  const engine::Ref<engine::GameObject> held = engine::GameObject::Create("Held");
  held->AddComponent<DestroyByTime>()->SetLifeTime(0.1f);
  engine.Step(0.02f);  // the first frame
  EXPECT_FALSE(now);
  held->SetActive(false);  // the countdown ends with the object's activity
  // With the first frame this makes 21 steps, 0.42 s, short of Later's 0.5 s; six more bring it to
  // 0.54 s. Held was switched off at 0.02 s, before its 0.1 s ran out, and outlives all of them.
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_TRUE(later);
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  EXPECT_FALSE(later);
  EXPECT_TRUE(held);

  const engine::Ref<engine::GameObject> brief = engine::GameObject::Create("Brief");
  brief->AddComponent<DestroyOnAwake>();  // outside a frame: gone at once
  EXPECT_FALSE(brief);
}

}  // namespace
}  // namespace EZComponent

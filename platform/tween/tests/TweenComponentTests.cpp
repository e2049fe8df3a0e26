/*
 * Drives the tween components through an engine in fixed steps and compares positions, alpha and
 * completion counts with values worked out by hand. The last test calls the polyline function
 * directly, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Graphic.h"

namespace tween {
namespace {

using engine::Vector3;

// Members are built in the order declared, so the engine exists before the object is created.
class TweenComponentTest : public ::testing::Test {
 protected:
  void Steps(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Coin");
};

TEST_F(TweenComponentTest, AnimationPlaysWhatItsFieldsDesignAndRaisesItsEvent) {
  object->SetActive(false);
  auto* animation = object->AddComponent<TweenAnimation>();
  animation->ReadProperties({{"animationType", "1"}, {"endValueV3", "10,0,0"}, {"duration", "0.5"},
                             {"delay", "0.2"}, {"easeType", "0"}, {"loops", "2"}, {"loopType", "1"}});
  int done = 0;
  animation->onComplete.AddListener([&] { ++done; });
  object->SetActive(true);
  Steps(4);  // started at the first frame: 0.2 delay, then 0.2 of the first (linear) loop
  EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 4.0f, 1e-3f);
  Steps(5);  // into the yoyo loop, coming back
  // 0.9 s in all, less the delay, is 0.2 s into the second loop: 10 - 4.
  EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 6.0f, 1e-3f);
  // 1.3 s passes the end at 0.2 + 2 * 0.5 = 1.2 s; a yoyo of two loops ends at its start.
  Steps(4);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 0.0f, 1e-3f);
  animation->Restart();  // ended: a new tween from where it is
  Steps(20);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenComponentTest, AnimationWaitsForPlayAndAFadeNeedsAGraphic) {
  auto* animation = object->AddComponent<TweenAnimation>();
  // Set before the first step, since Start reads it there.
  animation->autoPlay = false;
  animation->animationType = TweenAnimationType::Fade;
  Steps(3);
  EXPECT_FALSE(animation->IsPlaying());
  animation->Play();  // no graphic: nothing to fade
  EXPECT_FALSE(animation->IsPlaying());
  auto* image = object->AddComponent<ui::Image>();
  animation->endValueFloat = 0.25f;
  animation->duration = 0.2f;
  // The failed Play left an empty handle, so this one calls Make again and finds the image.
  animation->Play();
  Steps(4);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
}

TEST_F(TweenComponentTest, PathRunsThroughItsWaypointsAtEvenSpeed) {
  auto* path = object->AddComponent<TweenPath>();
  // The word is dropped and the closing semicolon adds no point; with no easeType given, the
  // constructor's Linear stays.
  path->ReadProperties({{"wps", "10,0,0;10,10,0;oops;"}, {"duration", "2"}});
  ASSERT_EQ(path->wps.size(), 2u);
  int done = 0;
  path->onComplete.AddListener([&] { ++done; });
  Steps(5);  // from the first frame, a quarter: half of the first segment
  EXPECT_NEAR(object->GetTransform()->Position().x, 5.0f, 1e-3f);
  // 1.5 s of 2 is 15 of the 20 units: the first segment's 10, then 5 up.
  Steps(10);  // three quarters: half of the second
  EXPECT_NEAR(object->GetTransform()->Position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(object->GetTransform()->Position().y, 5.0f, 1e-3f);
  Steps(6);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(object->GetTransform()->Position(), (Vector3{10, 10, 0}));
}

TEST(TweenPathLine, PointsAlongALineByLength) {
  const std::vector<Vector3> line = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
  // The total length is 4, so 0.75 is 3 units: exactly the corner.
  EXPECT_EQ(TweenPath::PointAlong(line, 0.75f), (Vector3{3, 0, 0}));
  EXPECT_EQ(TweenPath::PointAlong(line, -1), (Vector3{0, 0, 0}));
  EXPECT_EQ(TweenPath::PointAlong(line, 2), (Vector3{3, 1, 0}));
  EXPECT_EQ(TweenPath::PointAlong({}, 0.5f), (Vector3{}));
  EXPECT_EQ(TweenPath::PointAlong({{1, 2, 3}}, 0.5f), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace tween

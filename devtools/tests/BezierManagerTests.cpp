/*
 * Checks the manager that shapes and samples the spline on its own object: the handles after the
 * ends move, the number of points for a frequency, the shared instance and the case without a
 * spline. The expected handles rest on a new spline having its four control points at x = 1 to 4.
 * The fixture gives each test its own engine.
 */
#include "devtools/BezierManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace DevTools {
namespace {

using engine::Vector3;
using engine::testing_support::Near;

class BezierManagerTest : public ::testing::Test {
 protected:
  BezierManager* AddManager(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<BezierSpline>();
    return object->AddComponent<BezierManager>();
  }

  engine::Engine engine;
};

TEST_F(BezierManagerTest, CreatesASplineBetweenTwoPointsAndSamplesIt) {
  BezierManager* manager = AddManager("Path");
  BezierSpline* spline = manager->Spline();
  ASSERT_NE(spline, nullptr);

  const auto path = manager->CreateBezierSpline({0, 0, 0}, {10, 0, 10}, 5);
  EXPECT_EQ(manager->m_Frequency, 5);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_TRUE(Near(path.front(), {0, 0, 0}));
  EXPECT_TRUE(Near(path.back(), {10, 0, 10}));
  EXPECT_EQ(path, spline->Sample(5));
  // The ends drag their handles along.
  EXPECT_TRUE(Near(spline->GetControlPoint(1), {1, 0, 0}));
  // The end moves from (4, 0, 0) by (6, 0, 10), which takes this handle from (3, 0, 0) to (9, 0,
  // 10).
  EXPECT_TRUE(Near(spline->GetControlPoint(2), {9, 0, 10}));

  // The given handles must be applied after the ends: moving the end from (10, 0, 10) to (4, 0, 0)
  // would otherwise drag the second handle away from (4, 3, 0).
  const auto shaped = manager->CreateBezierSpline({0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {4, 3, 0}, 3);
  ASSERT_EQ(shaped.size(), 3u);
  EXPECT_TRUE(Near(shaped[1], {2, 2.25f, 0}));  // 3 / 8 (0, 3) + 3 / 8 (4, 3) + 1 / 8 (4, 0)
  EXPECT_TRUE(Near(shaped[2], {4, 0, 0}));
}

TEST_F(BezierManagerTest, NoFrequencyGivesNoPoints) {
  BezierManager* manager = AddManager("Path");
  EXPECT_TRUE(manager->CreateBezierSpline({0, 0, 0}, {1, 0, 0}, 0).empty());
  manager->m_Frequency = -1;
  EXPECT_TRUE(manager->SetBezierSpline().empty());
  manager->m_Frequency = 1;
  EXPECT_EQ(manager->SetBezierSpline().size(), 1u);
}

TEST_F(BezierManagerTest, InstanceIsTheLatestOneWhileItLives) {
  EXPECT_EQ(BezierManager::Instance(), nullptr);
  BezierManager* first = AddManager("First");
  EXPECT_EQ(BezierManager::Instance(), first);
  BezierManager* second = AddManager("Second");
  EXPECT_EQ(BezierManager::Instance(), second);
  engine::Object::Destroy(second->GetGameObject());
  // The first manager still lives, but the instance does not fall back to it.
  EXPECT_EQ(BezierManager::Instance(), nullptr);
}

TEST_F(BezierManagerTest, WithoutASplineItDoesNothing) {
  auto* manager = engine::GameObject::Create("Bare")->AddComponent<BezierManager>();
  EXPECT_EQ(manager->Spline(), nullptr);
  manager->SetSplineStartPos({1, 2, 3});
  manager->SetSplineEndandle({1, 2, 3});
  // The frequency is positive, so the empty result comes from the missing spline alone.
  EXPECT_TRUE(manager->CreateBezierSpline({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 10).empty());
}

}  // namespace
}  // namespace DevTools

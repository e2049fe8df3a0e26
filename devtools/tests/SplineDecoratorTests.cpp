/*
 * Checks that a decorator lines a spline with copies of its item templates and rebuilds them as
 * its settings change. The copies become children of the decorator's own object, so the tests step
 * the engine and read those children in order. The fixture prepares the spline, the fields and two
 * named items before the decorator wakes.
 */
#include "devtools/SplineDecorator.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace DevTools {
namespace {

using engine::Vector3;
using engine::testing_support::Near;

std::shared_ptr<const engine::Prefab> Item(const char* name) {
  engine::PrefabNode node;
  node.name = name;
  return std::make_shared<const engine::Prefab>(name, std::move(node));
}

class SplineDecoratorTest : public ::testing::Test {
 protected:
  SplineDecoratorTest() {
    // Fields first, then creation: the decorator reshapes its spline when it is created.
    engine::GameObject* object = engine::GameObject::Create("Decorator");
    // Kept inactive while the fields are filled in; turning it on below is what creates the
    // decorator with them.
    object->SetActive(false);
    decorator = object->AddComponent<SplineDecorator>();
    decorator->spline = spline;
    decorator->frequency = 3;
    decorator->items = {Item("Lamp"), Item("Bench")};
    object->SetActive(true);
  }

  engine::Engine engine;
  BezierSpline* spline = engine::GameObject::Create("Spline")->AddComponent<BezierSpline>();
  SplineDecorator* decorator = nullptr;
};

TEST_F(SplineDecoratorTest, LinesTheSplineWithTheItemsInTurn) {
  // No frame has run yet, so the new shape comes from creation and not from the update.
  EXPECT_EQ(spline->GetControlPoint(1), Vector3(-11, -1, 0));
  engine.Step(0.02f);
  const engine::Transform& self = *decorator->GetTransform();
  ASSERT_EQ(self.ChildCount(), 6);
  // Three rounds of two items make six places with five gaps, so the last place, k = 5, falls on
  // the spline's end at 1.
  const float step = 1.0f / 5.0f;  // six places on an open spline, end to end
  for (int k = 0; k < 6; ++k) {
    const engine::Transform& copy = *self.GetChild(k);
    EXPECT_EQ(copy.GetGameObject()->GetName(), k % 2 == 0 ? "Lamp" : "Bench") << k;
    EXPECT_TRUE(Near(copy.Position(), spline->GetPoint(step * k))) << k;
    EXPECT_TRUE(Near(copy.Forward(), Vector3::Forward())) << k;  // not turned
  }

  // Rebuilt every frame: the old copies go, the new ones face along the spline.
  decorator->lookForward = true;
  engine.Step(0.02f);
  // Still six and not twelve: the old copies are gone by the end of the same frame.
  ASSERT_EQ(self.ChildCount(), 6);
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(Near(self.GetChild(k)->Forward(), spline->GetDirection(step * k), 1e-3f)) << k;

  decorator->frequency = 0;
  engine.Step(0.02f);
  EXPECT_EQ(self.ChildCount(), 0);
}

TEST_F(SplineDecoratorTest, AMissingTemplateLeavesItsPlacesEmpty) {
  decorator->items[0] = nullptr;
  engine.Step(0.02f);
  const engine::Transform& self = *decorator->GetTransform();
  // Places 0, 2 and 4 would be lamps and stay empty; the three benches keep places 1, 3 and 5. The
  // first child therefore stands at 1/5 and not at the start.
  ASSERT_EQ(self.ChildCount(), 3);
  EXPECT_TRUE(Near(self.GetChild(0)->Position(), spline->GetPoint(1.0f / 5.0f)));
}

}  // namespace
}  // namespace DevTools

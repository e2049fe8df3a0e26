/*
 * Builds one object from a template whose component names and values are all strings, then checks
 * the typed fields that result. It covers whole numbers, floats and a flag, and that a manager
 * finds the spline beside it.
 */
#include "devtools/DevtoolsTypes.h"

#include <gtest/gtest.h>

#include "devtools/BezierManager.h"
#include "devtools/Flythrough.h"
#include "devtools/SplineDecorator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace DevTools {
namespace {

using engine::Vector3;

TEST(DevtoolsTypes, TemplatesNameTheToolsAndSetTheirFields) {
  engine::Engine engine;
  // Goes before Instantiate, since the template refers to its component types by name.
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Tools";
  node.components = {{"BezierSpline", {}},
                     {"BezierManager", {{"frequency", "12"}}},
                     {"SplineDecorator", {{"frequency", "4"}, {"lookForward", "true"}}},
                     {"Flythrough", {{"defaultFov", "40"}, {"sunX", "10"}, {"sunY", "20"}, {"sunZ", "30"},
                                     {"baseSpeed", "0.5"}, {"runSpeed", "1.5"}}}};
  const engine::GameObject* tools = engine::Prefab("Tools", node).Instantiate();
  EXPECT_EQ(tools->GetComponent<BezierManager>()->m_Frequency, 12);
  // The template gives no spline reference, so the manager has to find the one on its own object.
  EXPECT_EQ(tools->GetComponent<BezierManager>()->Spline(), tools->GetComponent<BezierSpline>());
  EXPECT_EQ(tools->GetComponent<SplineDecorator>()->frequency, 4);
  EXPECT_TRUE(tools->GetComponent<SplineDecorator>()->lookForward);
  const Flythrough* fly = tools->GetComponent<Flythrough>();
  EXPECT_EQ(fly->defaultFov, 40.0f);
  EXPECT_EQ(Vector3(fly->sunX, fly->sunY, fly->sunZ), Vector3(10, 20, 30));
  EXPECT_EQ(fly->baseSpeed, 0.5f);
  EXPECT_EQ(fly->runSpeed, 1.5f);
}

}  // namespace
}  // namespace DevTools

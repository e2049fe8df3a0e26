/*
 * Checks that 2D collider shapes read their settings from text properties.
 */
#include <gtest/gtest.h>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

TEST(Collider2D, ShapesTakeTheirTemplateSettings) {
  Engine engine;
  GameObject* go = GameObject::Create("Shape");
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->ReadProperties({{"offset", "3,4"}, {"radius", "50"}});
  EXPECT_EQ(circle->Offset(), (Vector2{3, 4}));
  EXPECT_EQ(circle->Radius(), 50.0f);

  auto* polygon = go->AddComponent<PolygonCollider2D>();
  // Points are read by index from 0 until one is absent. There is no points.3, so points.4 is
  // ignored and three points remain.
  polygon->ReadProperties({{"points.0", "0,0"}, {"points.1", "100,0"}, {"points.2", "100,100"}, {"points.4", "9,9"}});
  EXPECT_EQ(polygon->Points(), (std::vector<Vector2>{{0, 0}, {100, 0}, {100, 100}}));  // up to the first gap
  // A later read changes just the settings it names.
  polygon->ReadProperties({{"offset", "1,1"}});  // no points named: the outline stays
  EXPECT_EQ(polygon->Points().size(), 3u);
}

}  // namespace
}  // namespace engine

#include "platform/engine/DebugDraw.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

// Draws one line in every fixed step and one in every frame update.
class Drawer final : public Behaviour {
 public:
  bool drawing = true;

 protected:
  void FixedUpdate() override {
    if (drawing) DebugDraw::DrawRay({0, 0, 0}, {0, 0, 2}, {1, 0, 0, 1});
  }
  void Update() override {
    if (drawing) DebugDraw::DrawLine({1, 1, 1}, {2, 2, 2});
  }
};

TEST(DebugDraw, AFrameShowsTheLinesDrawnInItAndForgetsThemNextFrame) {
  EngineConfig config;
  config.fixedDeltaTime = 1.0f / 64;  // binary fractions: the fixed steps per frame are exact
  Engine engine(config);
  auto* drawer = GameObject::Create("Drawer")->AddComponent<Drawer>();
  engine.Step(1.0f / 32);  // two fixed steps, then the update
  const DebugLine ray{{0, 0, 0}, {0, 0, 2}, {1, 0, 0, 1}};
  const DebugLine line{{1, 1, 1}, {2, 2, 2}, Color::White()};
  EXPECT_EQ(DebugDraw::Lines(), (std::vector<DebugLine>{ray, ray, line}));
  engine.Step(1.0f / 64);
  EXPECT_EQ(DebugDraw::Lines(), (std::vector<DebugLine>{ray, line}));  // not the last frame's
  drawer->drawing = false;
  engine.Step(1.0f / 64);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST(DebugDraw, EachEngineKeepsItsOwnLines) {
  Engine first;
  DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0});
  {
    Engine second;
    EXPECT_TRUE(DebugDraw::Lines().empty());
  }
  EXPECT_EQ(DebugDraw::Lines().size(), 1u);
}

}  // namespace
}  // namespace engine

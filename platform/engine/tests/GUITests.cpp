/*
 * Drives the GUI pass through Engine::Step and reads back the labels it recorded. A Hud behaviour
 * appends a letter for each LateUpdate and OnGUI call and draws one label inside an area and one
 * outside, so the tests can check hook order, placement and that a frame without labels leaves the
 * list empty.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

class Hud : public Behaviour {
 public:
  bool show = true;

 protected:
  void LateUpdate() override { order += "L"; }
  void OnGUI() override {
    order += "G";
    if (!show) return;
    GUILayout::BeginArea({10, 0, 100, 50});
    GUILayout::Label("inside", style, 500);
    GUILayout::EndArea();
    GUILayout::Label("outside", style);
  }

 public:
  std::string order;
  GUIStyle style{{false, Color{1, 0, 0, 1}}, 20};
};

TEST(GUI, PassRunsAfterLateUpdateAndRecordsOnlyItsOwnFrame) {
  EngineConfig config;
  config.screenWidth = 800;
  config.screenHeight = 600;
  Engine engine(config);
  Hud* hud = GameObject::Create("hud")->AddComponent<Hud>();
  engine.Step(0.1f);
  EXPECT_EQ(hud->order, "LG");
  const auto& labels = GUI::DrawnLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "inside");
  EXPECT_EQ(labels[0].area, (Rect{10, 0, 100, 50}));
  EXPECT_EQ(labels[0].width, 500.0f);
  EXPECT_EQ(labels[0].style.fontSize, 20);
  // With no area open, the label gets the whole configured screen.
  EXPECT_EQ(labels[1].area, (Rect{0, 0, 800, 600}));

  hud->show = false;
  engine.Step(0.1f);
  EXPECT_TRUE(GUI::DrawnLabels().empty());
}

TEST(GUI, UnmatchedEndAreaIsLoggedNotFatal) {
  Engine engine;
  // The label after the stray EndArea must still be recorded.
  GUILayout::EndArea();
  GUILayout::Label("x", {});
  EXPECT_EQ(GUI::DrawnLabels().size(), 1u);
}

}  // namespace
}  // namespace engine

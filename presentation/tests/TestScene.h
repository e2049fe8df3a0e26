#pragma once
// A match scene for the presentation tests: an engine whose device folders are the test's own, a
// ball, a lead role and the configuration's camera limits, published as the battle and the offline
// scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/tests/TestSupport.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation::testing_support {

class TestMatchScene final : public MatchSceneLink {
 public:
  explicit TestMatchScene(Kind kind) : MatchSceneLink(kind) {}
  [[nodiscard]] engine::Transform* Ball() const override { return ball.Get(); }
  [[nodiscard]] engine::Transform* LeadRole() const override { return lead.Get(); }
  [[nodiscard]] int LeadRoleTeam() const override { return team; }
  [[nodiscard]] bool IsFirstHalf() const override { return firstHalf; }
  [[nodiscard]] bool LeftGoalIsBlue() const override { return leftGoalBlue; }
  [[nodiscard]] const CameraLimitConfig* CameraLimits() const override {
    // The pointer refers to the member itself, so later edits to config show through a pointer
    // handed out earlier. Clearing hasConfig simulates a scene without limits.
    return hasConfig ? &config : nullptr;
  }

  engine::Ref<engine::Transform> ball;
  engine::Ref<engine::Transform> lead;
  int team = 1;
  bool firstHalf = true;
  bool leftGoalBlue = false;
  bool hasConfig = true;
  CameraLimitConfig config;
};

// A controller with one looping state per clip name (bools of the same names lead to them).
inline std::shared_ptr<engine::AnimatorController> ControllerWithClips(
    const std::vector<std::string>& clips) {
  engine::AnimatorControllerLayer layer{.name = "Base Layer"};
  engine::AnimatorController::Definition definition;
  for (const std::string& name : clips) {
    layer.states.push_back(
        {.name = name, .motion = std::make_shared<engine::AnimationClip>(name, 1.0f, true)});
    definition.parameters.push_back({.name = name, .type = engine::AnimatorControllerParameterType::Bool});
  }
  // The layer is copied here, so this must follow the loop; states added afterwards would not
  // reach the definition.
  definition.layers = {layer};
  return std::make_shared<engine::AnimatorController>("Role", definition);
}

struct MatchSceneFixture : ::testing::Test {
  static engine::EngineConfig ConfigUnder(const std::filesystem::path& root) {
    engine::EngineConfig config;
    config.paths = engine::DevicePaths::UnderRoot(root);
    return config;
  }

  // Members are built in declaration order and destroyed in reverse: the folder must precede the
  // engine, which takes its path, and the engine must precede the objects created below it.
  engine::testing_support::ScratchFolder folder{"presentation"};
  engine::Engine engine{ConfigUnder(folder.Path())};
  TestMatchScene battle{TestMatchScene::Kind::Battle};
  TestMatchScene offline{TestMatchScene::Kind::Offline};
  engine::Transform* ball = engine::GameObject::Create("Ball")->GetTransform();
  engine::Transform* role = engine::GameObject::Create("Role")->GetTransform();

  MatchSceneFixture() {
    battle.ball = ball;
    battle.lead = role;
    // Only the battle scene gets the ball; the offline scene has just the lead role.
    offline.lead = role;
  }
  void Frames(int count, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }
};

}  // namespace Presentation::testing_support

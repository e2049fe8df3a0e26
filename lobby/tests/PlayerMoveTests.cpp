// The lobby walker from the keyboard: its forward frame (world, or the main camera's view over the
// ground), the damped turn and the two key callbacks.
#include "lobby/views/PlayerMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/tests/TestSupport.h"

namespace Lobby {
namespace {

using engine::KeyCode;
using engine::Vector3;
using engine::testing_support::Near;

class PlayerMoveTest : public ::testing::Test {
 protected:
  PlayerMoveTest() {
    walker = engine::GameObject::Create("Walker")->AddComponent<PlayerMove>();
    engine.Step(kFrame);
  }
  // One frame with `key` held.
  void Hold(KeyCode key) {
    engine.GetInput().PressKey(key);
    engine.Step(kFrame);
    engine.GetInput().ReleaseKey(key);
    engine.Step(0.0f);
  }
  [[nodiscard]] Vector3 Position() const { return walker->GetTransform()->Position(); }
  [[nodiscard]] float Yaw() const { return walker->GetTransform()->EulerAngles().y; }

  static constexpr float kFrame = 0.02f;
  engine::Engine engine;
  PlayerMove* walker = nullptr;
};

TEST_F(PlayerMoveTest, TheAxesMoveInTheChosenFrameAndTheTurnIsDamped) {
  const float step = 5.0f * kFrame;
  // Without a main camera there is no view to turn the input into: the axes are world axes.
  Hold(KeyCode::W);
  EXPECT_TRUE(Near(Position(), {0, 0, step}));

  // A main camera east of the walker looks west: "forward" is -x.
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->GetTransform()->SetPosition({10, 4, step});
  walker->GetTransform()->SetRotation({});
  Hold(KeyCode::W);
  EXPECT_TRUE(Near(Position(), {-step, 0, step}, 1e-5f));
  // The turn toward the move covers the rig's damped share of it: 1 - 0.01^(dt / 0.5).
  const float share = 1.0f - std::pow(0.01f, kFrame / 0.5f);
  EXPECT_NEAR(Yaw(), 360.0f - 90.0f * share, 0.01f);

  walker->worldDirection = true;  // the camera is ignored
  walker->rotatePlayer = false;
  const float yaw = Yaw();
  Hold(KeyCode::D);
  EXPECT_TRUE(Near(Position(), {0, 0, step}, 1e-5f));
  EXPECT_FLOAT_EQ(Yaw(), yaw);
}

TEST_F(PlayerMoveTest, SpaceAndReturnCallTheirCallbacksWhenSet) {
  int space = 0;
  int enter = 0;
  Hold(KeyCode::Space);  // no callbacks yet
  walker->spaceAction = [&space] { ++space; };
  walker->enterAction = [&enter] { ++enter; };
  engine.GetInput().PressKey(KeyCode::Space);
  engine.Step(kFrame);
  engine.Step(kFrame);  // held, not pressed again
  engine.GetInput().ReleaseKey(KeyCode::Space);
  Hold(KeyCode::Return);
  EXPECT_EQ(space, 1);
  EXPECT_EQ(enter, 1);
  EXPECT_TRUE(Near(Position(), {0, 0, 0}));
}

}  // namespace
}  // namespace Lobby

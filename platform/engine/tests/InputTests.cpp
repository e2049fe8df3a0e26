#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace engine {
namespace {

TEST(Input, KeysAreDownAndUpForOneFrame) {
  Engine engine;
  InputState& input = engine.GetInput();
  input.PressKey(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // not before the next frame
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  input.ReleaseKey(KeyCode::Escape);
  input.PressKey(KeyCode::Mouse0);
  input.ReleaseKey(KeyCode::Mouse0);  // a tap within one frame
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, TouchPhasesFollowInjectedEvents) {
  Engine engine;
  InputState& input = engine.GetInput();
  input.TouchDown(3, {100, 100});
  engine.Step(0.02f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(3, {130, 90});
  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
  input.TouchUp(3, {130, 90});
  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Step(0.02f);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

}  // namespace
}  // namespace engine

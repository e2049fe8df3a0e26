/*
 * Injects key and touch events into the engine's InputState and reads them back through the static
 * Input calls. Injected events become visible at the next Engine::Step, so the tests inject, step
 * and then check.
 */
#include <gtest/gtest.h>

#include <vector>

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
  // A step without new events ends the down edge while the key stays held.
  engine.Step(0.02f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  input.ReleaseKey(KeyCode::Escape);
  input.PressKey(KeyCode::Mouse0);
  input.ReleaseKey(KeyCode::Mouse0);  // a tap within one frame
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  // Both edges of the tap show in one frame, though the button already reads as up.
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
  // No event came for this finger since the last step, so it stays listed as Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(3, {130, 90});
  engine.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // (130, 90) minus the earlier (100, 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
  input.TouchUp(3, {130, 90});
  engine.Step(0.02f);
  // A lifted finger stays listed for one frame as Ended and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Step(0.02f);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST(Input, AxesFollowHeldKeys) {
  Engine engine;
  InputState& input = engine.GetInput();
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::A, KeyCode::RightArrow}, 0, 0},  // both ways cancel
      {{KeyCode::W, KeyCode::A}, -1, 1},
      {{KeyCode::DownArrow, KeyCode::S}, 0, -1},
      {{KeyCode::LeftAlt, KeyCode::Space}, 0, 0},
  };
  for (const Case& c : cases) {
    for (KeyCode key : c.held) input.PressKey(key);
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.held.size();
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << c.held.size();
    // The cases share one engine, so the keys are released and a frame is stepped before the next
    // case presses its own.
    for (KeyCode key : c.held) input.ReleaseKey(key);
    engine.Step(0.02f);
  }
  input.PressKey(KeyCode::LeftAlt);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftAlt));
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);  // no such axis: logged
}

}  // namespace
}  // namespace engine

/*
 * Checks that the cursor's lock state and visibility, read through static calls, survive a frame,
 * and that constructing another Engine sets them back to unlocked and visible.
 */
#include "platform/engine/Cursor.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

TEST(Cursor, ANewEngineShowsAFreeCursorAndKeepsWhatItIsSet) {
  Engine engine;
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::Visible());
  Cursor::SetLockState(CursorLockMode::Confined);
  Cursor::SetVisible(false);
  engine.Step(0.02f);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
  EXPECT_FALSE(Cursor::Visible());
  Engine next;  // a new engine starts over
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::Visible());
}

}  // namespace
}  // namespace engine

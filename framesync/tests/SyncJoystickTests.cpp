// The frame-sync move joystick and its touch area, driven by injected touches through the event
// system: the joystick is placed under the thumb, follows it and turns its direction by the
// scripts' view angle; nothing happens until the scripts give it the local hero.
#include <gtest/gtest.h>

#include "framesync/controls/MoveTouchArea.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/testing/ControlsScene.h"
#include "platform/engine/tests/TestSupport.h"

namespace FrameSync {
namespace {

using engine::testing_support::Near;

class SyncJoystickTest : public testing_support::ControlsScene {
 protected:
  SyncJoystickTest() {
    ui::RectTransform* background = Element("JoyBg", {-600, -200}, {200, 200}, nullptr, false);
    ui::RectTransform* knob = Element("JoyKnob", {0, 0}, {80, 80}, background, false);
    joystick = knob->GetGameObject()->AddComponent<SyncJoystick>();
    joystick->bg = background->GetGameObject();
    area = Element("MoveArea", {-480, 0}, {960, 1080})->GetGameObject()->AddComponent<SyncTouchMoveArea>();
    area->joy = joystick;
    hub.joystick = joystick;
    Frame();
  }

  SyncJoystick* joystick = nullptr;
  SyncTouchMoveArea* area = nullptr;
};

TEST_F(SyncJoystickTest, ThePressPlacesItAndTheDragTurnsTheThumbsOffsetByTheViewAngle) {
  joystick->m_JoyRole = hero;
  ASSERT_EQ(Run("viewAngle = 90"), "");
  Press(Screen({-300, 0}));  // world (-3, 0)
  EXPECT_TRUE(Near(joystick->GetGameObject()->GetTransform()->Position(), {-3, 0, 0}, 1e-4f));
  EXPECT_NEAR(joystick->originalPos.x, -3.0f, 1e-4f);

  Move(Screen({-270, 0}));  // 0.3 out: the knob follows, dir does not
  EXPECT_NEAR(joystick->radius, 0.3f, 1e-3f);
  EXPECT_TRUE(Near(joystick->dir, {0, 0, 0}));
  Move(Screen({-220, 0}));  // 0.8 out: dir is the 80-pixel offset turned a quarter round
  EXPECT_TRUE(Near(joystick->dir, {0, 0, -80}, 1e-2f));
  Move(Screen({0, 0}));  // 3 out: the knob stops one unit from the centre
  EXPECT_NEAR(joystick->radius, 1.0f, 1e-6f);
  EXPECT_TRUE(Near(joystick->GetGameObject()->GetTransform()->Position(), {-2, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(joystick->dir, {0, 0, -300}, 1e-2f));

  Release(Screen({0, 0}));
  EXPECT_TRUE(Near(joystick->dir, {0, 0, 0}));
  EXPECT_TRUE(Near(engine::Vector3{joystick->m_Point->AnchoredPosition().x, joystick->m_Point->AnchoredPosition().y, 0},
                   {0, 0, 0}, 1e-3f));
}

TEST_F(SyncJoystickTest, WithoutTheLocalHeroTouchesAreIgnoredAndALockedOneStillFollows) {
  const engine::Vector2 centre = joystick->originalPos;
  Drag(Screen({-300, 0}), {Screen({-200, 0}), Screen({-100, 0})});
  EXPECT_EQ(joystick->originalPos.x, centre.x);  // not placed
  EXPECT_EQ(joystick->radius, 0.0f);              // nor followed
  EXPECT_TRUE(Near(joystick->dir, {0, 0, 0}));

  joystick->m_JoyRole = hero;
  joystick->Enable = false;
  Press(Screen({-300, 0}));
  Move(Screen({-200, 0}));
  EXPECT_TRUE(Near(joystick->dir, {100, 0, 0}, 1e-2f));
  EXPECT_TRUE(Logged("摇杆被锁"));
  Release(Screen({-200, 0}));
}

TEST_F(SyncJoystickTest, ADragFailsWhenTheScriptsGiveNoViewAngle) {
  joystick->m_JoyRole = hero;
  ASSERT_EQ(Run("UIFightCtrl.GetCurCameraViewRotation = nil"), "");
  Press(Screen({-300, 0}));
  Move(Screen({-200, 0}));
  EXPECT_TRUE(Near(joystick->dir, {0, 0, 0}));
  EXPECT_TRUE(Logged("UIFightCtrl.GetCurCameraViewRotation"));
  Release(Screen({-200, 0}));
}

TEST_F(SyncJoystickTest, ScriptsReadTheJoystick) {
  joystick->m_JoyRole = hero;
  SetGlobal("joystick", joystick);
  Press(Screen({-300, 0}));
  Move(Screen({-200, 0}));
  EXPECT_EQ(Run("return joystick.dir.x"), "100");
  EXPECT_EQ(Run("return joystick.m_JoyRole == nil"), "false");
  EXPECT_EQ(Run("joystick.Enable = false; return joystick.Enable"), "false");
  EXPECT_EQ(Run("return string.format('%.3f', SyncJoystick.RotateRound(Vector3.New(1, 0, 0), Vector3.New(0, 0, 0), "
                "Vector3.New(0, 1, 0), 90).z)"),
            "-1.000");
  Release(Screen({-200, 0}));
}

}  // namespace
}  // namespace FrameSync

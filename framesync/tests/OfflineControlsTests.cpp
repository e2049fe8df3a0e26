// The offline joysticks of the client scene and the match's long-press controls: the hold-to-charge
// shot button (touch and the key E) and the match panel's press detector, from injected touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesync/controls/DisplayRole.h"
#include "framesync/controls/FightLongTouch.h"
#include "framesync/controls/Joystick.h"
#include "framesync/controls/Joystick_ShootBall.h"
#include "framesync/controls/LongTouch.h"
#include "framesync/controls/MoveTouchArea.h"
#include "framesync/controls/PadTouchArea.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/testing/ControlsScene.h"
#include "platform/engine/Input.h"
#include "platform/engine/tests/TestSupport.h"

namespace FrameSync {
namespace {

using engine::testing_support::Near;

// A display hero that keeps the states it is asked for.
class DisplayHero final : public DisplayRole {
 public:
  // Keeps requests in order, repeats included, so a test can check both which states were asked
  // for and how often.
  void ChangeDisplayState(RoleState state) override { asked.push_back(state); }
  std::vector<RoleState> asked;
};

class OfflineControlsTest : public testing_support::ControlsScene {
 protected:
  // Wires the joystick to the fixture's hero and puts it on the hub before any test body runs. The
  // key E test later writes joystick->dir and expects the shot to take its direction from there.
  OfflineControlsTest() {
    ui::RectTransform* knob = Element("SyncKnob", {0, 0}, {10, 10}, nullptr, false);
    joystick = knob->GetGameObject()->AddComponent<SyncJoystick>();
    joystick->m_JoyRole = hero;
    hub.joystick = joystick;
  }

  // Runs one frame after adding the component, so the button has been through a frame before a
  // test touches it. Charge times in the tests count from the press, not from here.
  LongTouch* ShotButton() {
    auto* button = Element("ShotButton", {600, 0}, {100, 100})->GetGameObject()->AddComponent<LongTouch>();
    Frame();
    return button;
  }

  SyncJoystick* joystick = nullptr;
};

TEST_F(OfflineControlsTest, TheOfflineJoystickDrivesTheDisplayHeroUnlessLocked) {
  auto* display = engine::GameObject::Create("DisplayHero")->AddComponent<DisplayHero>();
  ui::RectTransform* background = Element("JoyBg", {-600, -200}, {200, 200}, nullptr, false);
  auto* offline = Element("JoyKnob", {0, 0}, {80, 80}, background, false)->GetGameObject()->AddComponent<Joystick>();
  offline->bg = background->GetGameObject();
  offline->m_JoyRole = display;
  auto* area = Element("MoveArea", {-480, 0}, {960, 1080})->GetGameObject()->AddComponent<TouchMoveArea>();
  area->joy = offline;
  Frame();

  // The press lands inside the move area, which spans x from -960 to 0, but outside the joystick's
  // background around (-600, -200). The joystick is therefore driven through area->joy and not by
  // a touch on its own knob.
  Press(Screen({-300, 0}));
  Move(Screen({-290, 0}));  // every drag event sets dir, however short
  // dir is measured from the point of the press: -290 - (-300) = 10.
  EXPECT_TRUE(Near(offline->dir, {10, 0, 0}, 1e-2f));
  Move(Screen({-240, 0}));
  Release(Screen({-240, 0}));
  // The release keeps the last drag in endDir, -240 - (-300) = 60, and clears dir, so code that
  // runs after the release has to read endDir.
  EXPECT_TRUE(Near(offline->endDir, {60, 0, 0}, 1e-2f));
  EXPECT_TRUE(Near(offline->dir, {0, 0, 0}));
  // Two moves and a release ask the hero for a single state, not one for each event.
  EXPECT_EQ(display->asked, std::vector<RoleState>{RoleState::ZhanLiYuBeiQiangQiu});

  offline->Enable = false;
  Drag(Screen({-300, 0}), {Screen({-250, 0})});
  EXPECT_EQ(display->asked.size(), 1u);  // a locked joystick leaves the hero as it is
}

TEST_F(OfflineControlsTest, TheOfflineShootPadTurnsItsArrowAtOnceThenEasesAndNeverShoots) {
  ui::RectTransform* background = Element("PadBg", {600, -200}, {400, 400}, nullptr, false);
  auto* pad = Element("PadKnob", {0, 0}, {100, 100}, background)->GetGameObject()->AddComponent<Joystick_ShootBall>();
  pad->m_CurrArrow = shotArrow;
  Frame();
  Press(Screen({600, -200}));
  Move(Screen({650, -200}));
  EXPECT_TRUE(shotArrow->shown);
  EXPECT_EQ(shotArrow->turns, 1);
  // The first move turned the arrow directly. This one leaves turns at 1 and is followed by
  // easing, which is checked after a frame has run. The number of eased turns isn't fixed, hence
  // the lower bound.
  Move(Screen({700, -200}));
  Frame();
  EXPECT_EQ(shotArrow->turns, 1);
  EXPECT_GE(shotArrow->easedTurns, 1);
  Release(Screen({700, -200}));
  EXPECT_FALSE(shotArrow->shown);
  EXPECT_TRUE(Calls("ShootPhysicalPowerCheck").empty());
  EXPECT_TRUE(Near(pad->CtrlDir, {0, 0, 0}));
}

TEST_F(OfflineControlsTest, AFullChargeShootsByItselfAndAShortOneAsksForAMissingReadyState) {
  ShotButton();
  hub.daiQiu = true;
  Press(Screen({600, 0}));
  EXPECT_TRUE(hub.inShoot);
  EXPECT_TRUE(shotArrow->shown);
  // A full charge takes 0.3 s, as the 0.1 s charge below shows by reaching one third. Sixteen
  // frames of 0.02 s pass that limit, so the shot goes off while the finger is still down.
  for (int i = 0; i < 16; ++i) Frame();  // 0.32 s
  EXPECT_EQ(Calls("ShootPhysicalPowerCheck").size(), 1u);
  EXPECT_FLOAT_EQ(ball.Procress, 1.0f);
  EXPECT_FALSE(hub.inShoot);
  EXPECT_FALSE(shotArrow->shown);
  Release(Screen({600, 0}));
  EXPECT_EQ(Calls("ShootPhysicalPowerCheck").size(), 1u);  // the charge was over already

  Press(Screen({600, 0}));
  for (int i = 0; i < 4; ++i) Frame();  // 0.1 s with the press frame
  Release(Screen({600, 0}));
  // The press frame and four more give 5 * 0.02 = 0.1 s, and 0.1 / 0.3 is one third. The call
  // count further down stays at 1, so this short charge makes no second power check.
  EXPECT_NEAR(ball.Procress, 1.0f / 3.0f, 0.01f);
  EXPECT_TRUE(Logged("不存在FSM状态 ReadyNoDirSlowShoot"));
  EXPECT_EQ(Calls("ShootPhysicalPowerCheck").size(), 1u);
}

TEST_F(OfflineControlsTest, TheChargeArrowHidesPastHalfWithoutStaminaAndAReleaseWithoutTheBallHidesIt) {
  auto* button = ShotButton();
  hub.daiQiu = true;
  Press(Screen({600, 0}));
  // With the press frame this is 10 * 0.02 = 0.2 s, a charge of about 0.67: past half, but short
  // of the full charge that would shoot by itself.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_GE(button->m_process, 0.5f);
  EXPECT_FALSE(shotArrow->shown);  // m_CurTiLi 0
  // The ball is lost in the middle of the charge. The release must still end the charge and clear
  // inShoot, but make no power check.
  hub.daiQiu = false;
  Release(Screen({600, 0}));
  EXPECT_FALSE(button->m_IsStart);
  EXPECT_FALSE(hub.inShoot);
  EXPECT_TRUE(Calls("ShootPhysicalPowerCheck").empty());

  button->m_CurTiLi = 1.0f;
  hub.daiQiu = true;
  Press(Screen({600, 0}));
  // About 0.08 s, a charge near 0.27. Below half the arrow is still up, so its disappearance after
  // the release comes from the release itself.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(shotArrow->shown);
  hub.daiQiu = false;
  Release(Screen({600, 0}));
  EXPECT_FALSE(shotArrow->shown);  // the charge's arrow goes with it
}

TEST_F(OfflineControlsTest, TheKeyEChargesLikeATouchAndTheShotFollowsTheJoystick) {
  ShotButton();
  hub.daiQiu = true;
  // The length of 5 tells two uses apart: the ball gets the unit vector (0, 0, 1), while the arrow
  // is turned with the raw (0, 0, 5).
  joystick->dir = {0, 0, 5};
  engine.GetInput().PressKey(engine::KeyCode::E);
  Frame();
  EXPECT_TRUE(hub.inShoot);
  // Eleven frames with the one above make 0.22 s, short of the 0.3 s that would shoot unaided. The
  // shot therefore comes from letting go of the key, which is noticed in the frame after
  // ReleaseKey.
  for (int i = 0; i < 10; ++i) Frame();
  engine.GetInput().ReleaseKey(engine::KeyCode::E);
  Frame();
  EXPECT_EQ(Calls("ShootPhysicalPowerCheck").size(), 1u);
  EXPECT_TRUE(Near(ball.ShootDir, {0, 0, 1}));
  EXPECT_TRUE(Near(shotArrow->turnedTo, {0, 0, 5}));
}

TEST_F(OfflineControlsTest, TheModelThreeDetectorReportsOncePerPress) {
  auto* detector =
      Element("Detector", {600, 0}, {100, 100})->GetGameObject()->AddComponent<FightLongTouchModel3>();
  Frame();
  Press(Screen({600, 0}));
  for (int i = 0; i < 50; ++i) Frame();  // held 1 s
  // Checked before the release, so the report comes during the hold. The release that follows must
  // not add a second one.
  EXPECT_EQ(Calls("FightLongTouchModle3").size(), 1u);
  Release(Screen({600, 0}));
  EXPECT_EQ(Calls("FightLongTouchModle3").size(), 1u);

  // The touch goes straight to the input instead of through Press, which runs a frame of its own.
  // That way the tap lasts just the 0.05 s of the next frame.
  engine.GetInput().TouchDown(0, Screen({600, 0}));
  Frame(0.05f);
  Release(Screen({600, 0}));  // a 0.05 s tap reports at the release
  EXPECT_EQ(Calls("FightLongTouchModle3").size(), 2u);
  (void)detector;
}

TEST_F(OfflineControlsTest, ScriptsReachTheOfflineControlsAndThePressDetector) {
  auto* press = Element("Pad", {600, 0}, {100, 100})->GetGameObject()->AddComponent<FightLongTouch>();
  auto* offline = Element("Offline", {-600, 0}, {100, 100})->GetGameObject()->AddComponent<Joystick_ShootBall>();
  Frame();
  SetGlobal("press", press);
  SetGlobal("offline", offline);
  // The rows share the two components and run in order: the pointer-up row counts the report of
  // the press begun in the row before it. Results are compared as text, and the colour row rounds
  // because the channel is a float fraction of 255.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"press:OnPointerDown(PointerEventData.New()); return press.m_IsEnable", "true"},
      {"press:OnPointerUp(PointerEventData.New()); return #calls.FightLongTouch", "1"},
      {"return press:GetTouchTime() >= 0", "true"},
      {"return offline.m_ClampDis", "5"},
      {"return offline.m_MaxRadius", "200"},
      {"offline:ChangeShootState(0.5); return offline.IsFirstDrag", "true"},
      {"return math.floor(offline.m_OriginalColor.r * 255 + 0.5)", "73"},
      {"offline.m_PassOnDrag = function() end; return offline.m_PassOnDrag ~= nil", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

}  // namespace
}  // namespace FrameSync

// The frame-sync aiming pads driven by injected touches: the aim shows on the local hero's arrows,
// a long pull asks the scripts to act, a short one is cancelled, and a tap on a pad reports a press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framesync/controls/PadTouchArea.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/controls/SyncShootPad.h"
#include "framesync/testing/ControlsScene.h"
#include "platform/engine/tests/TestSupport.h"

namespace FrameSync {
namespace {

using engine::testing_support::Near;
using V = std::vector<std::string>;

class SyncShootPadTest : public testing_support::ControlsScene {
 protected:
  SyncShootPadTest() {
    ui::RectTransform* knob = Element("JoyKnob", {0, 0}, {10, 10}, nullptr, false);
    joystick = knob->GetGameObject()->AddComponent<SyncJoystick>();
    joystick->m_JoyRole = hero;
    hub.joystick = joystick;
  }

  // A pad of kind P: its background at (600, -200) canvas units, the knob on it.
  template <class P>
  P* Pad() {
    ui::RectTransform* background = Element("PadBg", {600, -200}, {400, 400}, nullptr, false);
    ui::RectTransform* knob = Element("PadKnob", {0, 0}, {100, 100}, background);
    knob->GetGameObject()->AddComponent<FightLongTouch>();
    P* pad = knob->GetGameObject()->AddComponent<P>();
    Frame();
    return pad;
  }
  // Pulls the knob `pull` canvas units to the right, in steps, and lets go.
  void Pull(float pull) { Drag(Screen({600, -200}), {Screen({600 + pull / 2, -200}), Screen({600 + pull, -200})}); }
  // Holds the knob `pull` canvas units to the right (the drag left open).
  void Hold(float pull) {
    Press(Screen({600, -200}));
    Move(Screen({600 + pull / 2, -200}));
    Move(Screen({600 + pull, -200}));
  }

  SyncJoystick* joystick = nullptr;
};

TEST_F(SyncShootPadTest, ADribblersLongPullAimsTheShotArrowAndShootsThroughTheScripts) {
  auto* pad = Pad<SyncJoystick_ShootBall>();
  pad->m_CurTiLi = 1.0f;
  hub.daiQiu = true;
  Hold(150);
  EXPECT_TRUE(shotArrow->shown);
  EXPECT_FALSE(tackleArrow->shown);
  EXPECT_NEAR(shotArrow->fill, 80.0f / 130.0f, 1e-3f);
  EXPECT_TRUE(hub.inShoot);
  // The pull to the right is the aim (1.5, 0, 0) with the view angle 0; the arrow turns to it.
  EXPECT_TRUE(Near(pad->CtrlDir, {1.5f, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(shotArrow->turnedTo, {1.5f, 0, 0}, 1e-3f));
  Release(Screen({750, -200}));

  EXPECT_EQ(Calls("ShootPhysicalPowerCheck"), V{"2"});
  EXPECT_EQ(ball.Procress, 1.0f);
  EXPECT_TRUE(Near(ball.ShootDir, {1, 0, 0}, 1e-4f));
  EXPECT_FALSE(shotArrow->shown);
  EXPECT_FALSE(hub.inShoot);
  EXPECT_TRUE(Near(pad->CtrlDir, {0, 0, 0}));
  EXPECT_NEAR(pad->m_RectTran->AnchoredPosition().Magnitude(), 0.0f, 1e-3f);
  EXPECT_TRUE(pad->m_IsEnable);
  EXPECT_TRUE(Calls("FightLongTouch").empty());  // the drag cancelled the press
}

TEST_F(SyncShootPadTest, WithoutTheBallThePadAimsATackleAndTheReleaseOnlyResets) {
  auto* pad = Pad<SyncJoystick_ShootBall>();
  Hold(150);
  EXPECT_FALSE(tackleArrow->shown);  // no stamina: the tackle arrow stays hidden
  Release(Screen({750, -200}));
  pad->m_CurTiLi = 0.5f;
  Hold(150);
  EXPECT_TRUE(tackleArrow->shown);
  EXPECT_FALSE(shotArrow->shown);
  Release(Screen({750, -200}));
  EXPECT_TRUE(Calls("ShootPhysicalPowerCheck").empty());
  EXPECT_FALSE(tackleArrow->shown);
}

TEST_F(SyncShootPadTest, ATapReportsThePressOnceAndADragNever) {
  Pad<SyncJoystick_ShootBall>();
  Press(Screen({600, -200}));
  for (int i = 0; i < 30; ++i) Frame();  // however long it is held
  Release(Screen({600, -200}));
  EXPECT_EQ(Calls("FightLongTouch").size(), 1u);
  Pull(100);
  EXPECT_EQ(Calls("FightLongTouch").size(), 1u);
}

TEST_F(SyncShootPadTest, PullsWithinTheDeadZoneAreCancelled) {
  hub.daiQiu = true;
  struct Case {
    const char* pad;
    float pull;
    bool acts;
  };
  const Case cases[] = {{"shot", 70.0f, false},   {"shot", 70.01f, true},  {"model3", 140.0f, false},
                        {"model3", 140.01f, true}, {"model4", 140.0f, false}, {"model4", 140.01f, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(Run("calls = {}"), "");
    SyncShootPad* pad = nullptr;
    const std::string kind = c.pad;
    if (kind == "shot") pad = Pad<SyncJoystick_ShootBall>();
    if (kind == "model3") pad = Pad<SyncJoystickShootBallModle3>();
    if (kind == "model4") pad = Pad<SyncJoystickShootBallModle4>();
    hub.daiQiu = kind != "model4";  // model 4 intercepts without the ball
    ui::PointerEventData data;
    pad->m_RectTran->SetAnchoredPosition({c.pull, 0.0f});
    pad->OnEndDrag(data);
    const char* script = kind == "shot" ? "ShootPhysicalPowerCheck"
                                        : (kind == "model3" ? "ShootBallModel3" : "InterceptionFootBallCheck");
    EXPECT_EQ(Calls(script).size(), c.acts ? 1u : 0u) << c.pad << " " << c.pull;
    engine::Object::Destroy(pad->GetGameObject()->GetTransform()->Parent()->GetGameObject());
  }
  EXPECT_TRUE(Logged("还原不踢球==================>"));
  EXPECT_TRUE(Logged("摇杆恢复==================>"));
}

TEST_F(SyncShootPadTest, ProgressBeyondTheDeadZone) {
  auto* pad = Pad<SyncJoystick_ShootBall>();
  auto* model4 = Pad<SyncJoystickShootBallModle4>();
  const struct {
    float pull, shot, model4;
  } cases[] = {{0, 0, 0}, {70, 0, 0}, {135, 0.5f, 0}, {140, 70.0f / 130.0f, 0}, {170, 100.0f / 130.0f, 170}, {400, 1, 400}};
  for (const auto& c : cases) {
    pad->m_RectTran->SetAnchoredPosition({0, c.pull});
    model4->m_RectTran->SetAnchoredPosition({c.pull, 0});
    EXPECT_FLOAT_EQ(pad->SetProcress(), c.shot) << c.pull;
    EXPECT_FLOAT_EQ(model4->GetProcress(), c.model4) << c.pull;
  }
}

TEST_F(SyncShootPadTest, ModelThreeShootsAlongTheAimAndTurnsTheShotCheckArea) {
  auto* pad = Pad<SyncJoystickShootBallModle3>();
  hub.daiQiu = true;
  Hold(180);
  EXPECT_TRUE(tackleArrow->shown);
  engine::Transform* areaParent = hero->m_shootBallCheckAreaBoxCollider->GetGameObject()->GetTransform()->Parent();
  EXPECT_TRUE(Near(areaParent->Forward(), {1, 0, 0}, 1e-3f));
  Release(Screen({780, -200}));
  EXPECT_EQ(Calls("ShootBallModel3"), V{"1.800;0.000;0.000"});
  EXPECT_FALSE(passLine->on);  // prepared at the drag's begin, switched off by the reset
  EXPECT_FALSE(tackleArrow->shown);
  (void)pad;
}

TEST_F(SyncShootPadTest, ModelFourInterceptsAlongTheAimWithTheCheckAreaOnWhileDragging) {
  auto* pad = Pad<SyncJoystickShootBallModle4>();
  Hold(180);
  EXPECT_TRUE(pad->inDrag);
  EXPECT_TRUE(hero->m_shootBallCheckAreaBoxCollider->IsEnabled());
  Release(Screen({780, -200}));
  EXPECT_EQ(Calls("InterceptionFootBallCheck"), V{"0.000;90.000;0.000"});
  EXPECT_FALSE(pad->inDrag);
  EXPECT_FALSE(hero->m_shootBallCheckAreaBoxCollider->IsEnabled());

  pad->Enable = false;  // a locked pad's release leaves it in its drag: no re-centring any more
  Pull(180);
  EXPECT_TRUE(pad->inDrag);
  EXPECT_EQ(Calls("InterceptionFootBallCheck").size(), 1u);
}

TEST_F(SyncShootPadTest, ADragFromTheTouchAreaNeverRunsTheBeginSteps) {
  auto* pad = Pad<SyncJoystick_ShootBall>();
  auto* area = Element("ShootArea", {600, 300}, {400, 300})->GetGameObject()->AddComponent<SyncTouchShootBallArea>();
  area->m_Joy = pad;
  pad->m_CurTiLi = 1.0f;
  Press(Screen({600, 300}));
  Move(Screen({650, 300}));
  EXPECT_TRUE(Near(pad->m_Original, {0, 0, 0}));  // never taken
  EXPECT_TRUE(pad->m_IsEnable);                   // the begin never ran
  Release(Screen({650, 300}));
}

TEST_F(SyncShootPadTest, ScriptsReadThePads) {
  auto* pad = Pad<SyncJoystickShootBallModle4>();
  SetGlobal("pad", pad);
  pad->m_RectTran->SetAnchoredPosition({170, 0});
  EXPECT_EQ(Run("return pad:GetProcress()"), "170");
  EXPECT_EQ(Run("return pad.m_ClampDis"), "140");
  EXPECT_EQ(Run("return string.format('%.1f', pad.endOpDis + pad.endOpTime)"), "20.2");
  EXPECT_EQ(Run("pad.Enable = false; return pad.Enable"), "false");
  EXPECT_EQ(Run("return pad.m_MaxRadius"), "200");
  EXPECT_EQ(Run("return pad.m_CurFightLongTouch ~= nil"), "true");
}

}  // namespace
}  // namespace FrameSync

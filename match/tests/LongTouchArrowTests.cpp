// The hold-to-charge shot button with the HUD's own fill arrow under the local frame-sync hero,
// from injected touches: the charge shows the arrow, and its end hides it, with or without the ball.
#include <gtest/gtest.h>

#include "framesync/controls/LongTouch.h"
#include "framesync/testing/ControlsScene.h"
#include "match/hud/UICanvas_ArrowFill.h"
#include "platform/engine/tests/TestSupport.h"

namespace Match {
namespace {

using engine::testing_support::Near;

class LongTouchArrowTest : public FrameSync::testing_support::ControlsScene {
 protected:
  LongTouchArrowTest() {
    arrowObject = engine::GameObject::Create("UICanvas_Arrows_Role", hero->GetTransform());
    arrowObject->SetActive(false);
    turning = engine::GameObject::Create("Root", arrowObject->GetTransform())->GetTransform();
    arrow = arrowObject->AddComponent<UICanvas_ArrowFill>();
    arrow->m_ArrowTrans = turning;
    arrowObject->SetActive(true);
    hero->m_ArrowFill = arrow;
    Element("ShotButton", {600, 0}, {100, 100})->GetGameObject()->AddComponent<FrameSync::LongTouch>();
    Frame();
  }

  engine::GameObject* arrowObject = nullptr;
  engine::Transform* turning = nullptr;
  UICanvas_ArrowFill* arrow = nullptr;
};

TEST_F(LongTouchArrowTest, TheChargeShowsTheHudArrowAndItsEndHidesItWithOrWithoutTheBall) {
  hub.daiQiu = false;
  Press(Screen({600, 0}));  // no ball: the machine refuses a shot
  EXPECT_FALSE(arrowObject->ActiveSelf());
  Release(Screen({600, 0}));

  hub.daiQiu = true;
  Press(Screen({600, 0}));
  EXPECT_TRUE(arrowObject->ActiveSelf());
  // Turned at once by the hero's forward taken as angles (the released joystick's case).
  EXPECT_TRUE(Near(turning->Rotation(), engine::Quaternion::Euler(0, 0, 1)));
  Frame();
  EXPECT_TRUE(arrowObject->ActiveSelf());
  hub.daiQiu = false;  // the ball is lost during the charge
  Release(Screen({600, 0}));  // no shot, and the arrow goes
  EXPECT_FALSE(arrowObject->ActiveSelf());
  EXPECT_FALSE(hub.inShoot);
  EXPECT_TRUE(Calls("ShootPhysicalPowerCheck").empty());

  hub.daiQiu = true;
  Press(Screen({600, 0}));
  EXPECT_TRUE(arrowObject->ActiveSelf());
  Release(Screen({600, 0}));  // a short charge with the ball: asked of the machine, arrow gone
  EXPECT_FALSE(arrowObject->ActiveSelf());
  EXPECT_TRUE(Logged("不存在FSM状态 ReadyNoDirSlowShoot"));
}

}  // namespace
}  // namespace Match

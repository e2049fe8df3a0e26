// The battle scene hub as the frame-sync path reads it: installed while the hub lives, reading the
// hub's own ball, joystick, flags and configuration, and writing its aiming flag.
#include "match/BattleFrameSyncHub.h"

#include <memory>

#include "framesync/FrameSyncBall.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/roles/LeadCtrl.h"
#include "match/BattleMainSystem.h"
#include "match/config/FootballerConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "match/testing/MatchFixture.h"

namespace Match::testing {
namespace {

class BattleFrameSyncHubTest : public MatchFixture {};

TEST_F(BattleFrameSyncHubTest, TheFrameSyncPathReadsTheLiveHub) {
  FrameSync::MatchHub* seen = FrameSync::MatchHub::Instance();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->footBall(), nullptr);
  EXPECT_EQ(seen->LocalRole(), nullptr);

  auto* ball = engine::GameObject::Create("FrameSyncBall")->AddComponent<FootBallControllerComponent>();
  hub->footBall = ball;
  EXPECT_EQ(seen->footBall(), static_cast<FrameSync::FrameSyncBall*>(ball));
  auto* joystick = engine::GameObject::Create("Joystick")->AddComponent<FrameSync::SyncJoystick>();
  auto* lead = engine::GameObject::Create("Lead")->AddComponent<FrameSync::LeadCtrl>();
  hub->joystickObj = joystick;
  EXPECT_EQ(seen->joystickObj(), joystick);
  EXPECT_EQ(seen->LocalRole(), nullptr);  // until the scripts give the joystick its role
  joystick->m_JoyRole = lead;
  EXPECT_EQ(seen->LocalRole(), lead);

  hub->IsDaiQiu = true;
  hub->IsInPassBall = true;
  EXPECT_TRUE(seen->IsDaiQiu());
  EXPECT_TRUE(seen->IsInPassBall());
  seen->SetInShoot(true);
  EXPECT_TRUE(hub->IsInShoot());

  hub->FootballerConfig = std::make_shared<FootballerConfig>();
  *hub->FootballerConfig->shootBallForceVateFormPower = {1.5f, 2.5f, 3.5f, 4.5f};
  hub->FootballerConfig->footBallRigBodyAttr->mass = 0.45f;
  EXPECT_EQ(seen->PassBallForce().ForLevel(0.5f), 2.5f);
  EXPECT_EQ(seen->BallBodyAttr().mass, 0.45f);
  hub->FootballerConfig = nullptr;
  EXPECT_EQ(seen->PassBallForce().ForLevel(0.5f), 0.0f);

  engine::Object::Destroy(hub);
  engine.Step(kFrame);
  EXPECT_EQ(FrameSync::MatchHub::Instance(), nullptr);
}

}  // namespace
}  // namespace Match::testing

// The frame-sync pitch driven by the room's net frames through the scripts: two clients fed the
// same frames end in the same world, byte for byte.
#include "match/framesync_ball/testing/FrameSyncPitch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "match/framesync_ball/FootBallBinding.h"

namespace Match {
namespace {

using testing_support::FrameSyncPitch;

// The room as the scripts keep it: the current net frame, the instructions sent, and what each net
// frame carries (shots by the local hero, brakes of the ball).
constexpr const char* kRoomScript = R"(
RoomFrameManager = { frame = 0, sent = {} }
RoomFrameManager.actions = {
  [2] = { "shoot", 0, 150, 900 },
  [30] = { "brake" },
  [31] = { "shoot", -400, 120, 300 },
  [55] = { "stop" },
  [60] = { "shoot", 700, 50, -200 },
}
function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(RoomFrameManager.frame) end
function RoomFrameManager.GetCurNetFrameFrequency() return "0.066" end
function RoomFrameManager.SendPlayerInstruction(code) table.insert(RoomFrameManager.sent, code) end
function RoomFrameManager.OnNetFrame(n)
  RoomFrameManager.frame = n
  local a = RoomFrameManager.actions[n]
  if a == nil then return end
  if a[1] == "shoot" then lead:ShootBall(a[2], a[3], a[4])
  elseif a[1] == "brake" then ball:SetLowFootBallVelocity()
  elseif a[1] == "stop" then ball:RemoveFootBallAllVelocity() end
end
)";

class FrameSyncPitchTest : public FrameSync::testing_support::FrameSyncFixture {
 protected:
  FrameSyncPitchTest() : FrameSyncFixture({BindFramesyncBallScriptClasses}) {
    engine::GameObject* hero = Hero("Lead");
    hub.local = hero->AddComponent<FrameSync::LeadCtrl>();
    hero->SetActive(true);
    SetGlobal("lead", static_cast<FrameSync::CtrlBase*>(hub.local));
  }

  // One client: a fresh pitch and room, `netFrames` net frames of three locked steps each.
  std::vector<std::byte> Client(int netFrames) {
    auto pitch = std::make_unique<FrameSyncPitch>();
    hub.ball = pitch->ball;
    SetGlobal("ball", pitch->ball);
    EXPECT_EQ(Run(kRoomScript), "");
    for (int n = 1; n <= netFrames; ++n) {
      EXPECT_EQ(Run("RoomFrameManager.OnNetFrame(" + std::to_string(n) + ")"), "");
      for (int i = 0; i < 3; ++i) pitch->Step();
    }
    std::vector<std::byte> bytes = pitch->WorldBytes();
    engine::Object::Destroy(pitch->manager->GetGameObject());
    return bytes;
  }

  FrameSync::testing_support::TestMatchHub hub;
};

TEST_F(FrameSyncPitchTest, TwoClientsFedTheSameNetFramesEndInTheSameWorld) {
  const std::vector<std::byte> first = Client(80);
  const std::vector<std::byte> second = Client(80);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(Client(79), first);  // one net frame fewer is another world
}

TEST_F(FrameSyncPitchTest, ARestoredPitchRepeatsItsStepsByteForByte) {
  FrameSyncPitch pitch;
  hub.ball = pitch.ball;
  pitch.ball->FrameShoot({300, 100, 900});
  for (int i = 0; i < 20; ++i) pitch.Step();
  const std::vector<std::byte> saved = pitch.WorldBytes();
  for (int i = 0; i < 100; ++i) pitch.Step();
  const std::vector<std::byte> later = pitch.WorldBytes();
  ASSERT_EQ(pitch.manager->WorldManager()->World().RestoreSnapshot(saved), physfix::PhysRestoreStatus::Ok);
  pitch.steps = 20;
  for (int i = 0; i < 100; ++i) pitch.Step();
  EXPECT_EQ(pitch.WorldBytes(), later);
}

}  // namespace
}  // namespace Match

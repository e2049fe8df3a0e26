// The room side the frame-sync code talks to, as the scripts keep it: net frames arrive from the
// battle server as BS2C_FRAMEDATA and become the frame the states read; the instructions the ball
// sends travel back as BC2S_FRAMEDATA, the code as decimal text in the frame action's data.
#include <gtest/gtest.h>

#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncRoleStateAbstract.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "match/framesync_ball/FootBallBinding.h"
#include "match/framesync_ball/testing/FrameSyncPitch.h"
#include "net/BattleNetWorkSocket.h"
#include "net/Envelope.h"
#include "net/PackCodec.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/BattleMsgType.pb.h"
#include "net/testing/LoopbackServer.h"

namespace Match {
namespace {

// The listener keeps just the frame number of each net frame, and GetCurNetFrame wraps it as a
// FixedNumber for the C++ states. SendPlayerInstruction stamps the action with that same number,
// so an instruction sent after net frame 7 goes out marked 7. It packs twice: the action goes into
// a BC2S_FRAMEDATA, whose bytes become the data of a BC2S envelope that carries the command id.
constexpr const char* kRoomScript = R"(
RoomFrameManager = { frame = 0 }
function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(RoomFrameManager.frame) end
SocketDisPatcher.Instance:AddEventListener(BattleMsgType.Enums.BS2C_FRAMEDATA, function(data)
  RoomFrameManager.frame = Corvane.Util.DeserializeBS2C_FRAMEDATA(data).frame
end)
function RoomFrameManager.SendPlayerInstruction(code)
  local action = BattleMsg.FrameAction.New()
  action.frame = RoomFrameManager.frame
  action.data:Add(tostring(code))
  local inner = BattleMsg.BC2S_FRAMEDATA.New()
  inner.frameActions = action
  local envelope = BattleMsg.BC2S.New()
  envelope.commandId = BattleMsgType.Enums.BC2S_FRAMEDATA
  envelope.data = Corvane.Util.SerializeBC2S_FRAMEDATA(inner)
  return BattleNetWorkSocket.Instance:SendMsg(Corvane.Util.SerializeBC2S(envelope))
end
)";

// Builds the server's side of the same two layers: the serialized BS2C_FRAMEDATA becomes the
// payload of a BS2C envelope. Only the frame number is set, as the listener reads nothing else.
Corvane::Bytes NetFrame(int frame) {
  BattleMsg::BS2C_FRAMEDATA inner;
  inner.set_frame(frame);
  const Corvane::Bytes data = *Corvane::PackCodec::Serialize(inner);
  return *Corvane::PackCodec::Serialize(Corvane::MakeEnvelope<BattleMsg::BS2C>(
      BattleMsgType::BS2C_FRAMEDATA, std::span<const std::uint8_t>(data)));
}

class RoomFrameScriptTest : public FrameSync::testing_support::FrameSyncFixture {
 protected:
  RoomFrameScriptTest() : FrameSyncFixture({BindFramesyncBallScriptClasses}) {}
  // The socket is a shared instance that outlives the test, so it is disconnected here. This body
  // runs before the members are destroyed, so the server still exists at that point.
  ~RoomFrameScriptTest() override { Corvane::BattleNetWorkSocket::Instance()->DisConnect(); }

  Corvane::testing::LoopbackServer server;
};

TEST_F(RoomFrameScriptTest, NetFramesComeFromTheBattleServerAndInstructionsGoBack) {
  engine::GameObject* hero = Hero("Lead");
  FrameSync::testing_support::TestMatchHub hub;
  hub.local = hero->AddComponent<FrameSync::LeadCtrl>();
  hero->SetActive(true);
  testing_support::FrameSyncPitch pitch;
  hub.ball = pitch.ball;
  // The listener has to be registered before the connection opens, or the first net frames could
  // arrive with nobody to take them.
  ASSERT_EQ(Run(kRoomScript), "");
  ASSERT_EQ(
      Run("BattleNetWorkSocket.Instance:Connect('127.0.0.1', " + std::to_string(server.Port()) + ", nil)"),
      "");
  const auto peer = server.WaitForPeer();
  ASSERT_TRUE(peer);

  // The jump from 2 to 7 shows that the room takes the number from the message; counting arrivals
  // would give 3.
  for (int frame : {1, 2, 7}) peer->SendFrame(NetFrame(frame));
  ASSERT_TRUE(Corvane::testing::PumpUntil([&] { engine.Step(0.02f); },
                                          [&] { return Run("return RoomFrameManager.frame") == "7"; }));
  EXPECT_EQ(FrameSync::SyncRoleStateAbstract::GetCurNetFrame(), 7);

  // The pass makes the ball send its instruction through the script, here code 104, which the
  // server receives as the text "104".
  pitch.ball->FramePass({1, 0, 0}, 0.25f);
  const auto frames = peer->WaitForFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  const auto envelope = Corvane::PackCodec::Deserialize<BattleMsg::BC2S>(frames[0]);
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->commandid(), BattleMsgType::BC2S_FRAMEDATA);
  BattleMsg::BC2S_FRAMEDATA sent;
  ASSERT_TRUE(sent.ParseFromString(envelope->data()));
  EXPECT_EQ(sent.frameactions().frame(), 7);
  ASSERT_EQ(sent.frameactions().data_size(), 1);
  EXPECT_EQ(sent.frameactions().data(0), "104");
}

}  // namespace
}  // namespace Match

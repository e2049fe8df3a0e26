// A frame-sync match of two clients fed by the loopback battle server: each client has both heroes
// (its own player's as LeadCtrl, the other's as SyncCtrl), the ball on the deterministic pitch and
// the room's fixture scripts. The server's net frames carry each player's pose record and, now and
// then, an input; the scripts decide the state changes and shots from them and advance the world.
// Both clients must agree on every hero's pose and state and on the whole world after every frame.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/roles/SyncRoleFSMMgr.h"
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
#include "platform/lua/Class.h"

namespace Match {
namespace {

using testing_support::FrameSyncPitch;

// The room as the fixture scripts keep it. A pose record that moved the hero makes it run, one
// that did not makes it stand; "kick:x,y,z" shoots, "tackle" tackles; then the world advances three
// locked steps and the frame is recorded.
constexpr const char* kRoomScript = R"(
RoomFrameManager = { frame = 0, last = {} }
function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(RoomFrameManager.frame) end
function RoomFrameManager.GetCurNetFrameFrequency() return "0.066" end
function RoomFrameManager.SendPlayerInstruction(code) end
DataManager = {}
function DataManager.IsReconnection() return false end

local function raw(s, at)
  local v = s:byte(at + 7)
  if v >= 128 then v = v - 256 end
  for k = 6, 0, -1 do v = v * 256 + s:byte(at + k) end
  return v
end
local function float(r) return FixedNumber.FromRaw(r):ToFloat() end

local function pose(hero, id, record)
  local r = {}
  for i = 0, 5 do r[i + 1] = raw(record, i * 8 + 1) end
  if hero.SyncPos then hero:SyncPos(r[1], r[2], r[3], r[4], r[5], r[6]) end
  local moved = RoomFrameManager.last[id] ~= nil and RoomFrameManager.last[id] ~= record
  RoomFrameManager.last[id] = record
  hero.transform.position = Vector3.New(float(r[1]), float(r[2]), float(r[3]))
  hero.transform.eulerAngles = Vector3.New(float(r[4]), float(r[5]), float(r[6]))
  hero.m_fsm:ChangeState(moved and RoleState.AnyDirForwardMove or RoleState.ZhanLiYuBeiQiangQiu)
end

local function input(hero, text)
  local x, y, z = text:match('^kick:(-?%d+),(-?%d+),(-?%d+)$')
  if x then
    hero.m_fsm:ChangeState(RoleState.NoRunShoot)
    hero:ShootBall(tonumber(x), tonumber(y), tonumber(z))
  elseif text == 'tackle' then
    hero.m_fsm:ChangeState(RoleState.ChanQiu)
  end
end

SocketDisPatcher.Instance:AddEventListener(BattleMsgType.Enums.BS2C_FRAMEDATA, function(data)
  local msg = Corvane.Util.DeserializeBS2C_FRAMEDATA(data)
  RoomFrameManager.frame = msg.frame
  for i = 0, msg.bActionInfos.Count - 1 do
    local info = msg.bActionInfos[i]
    local hero = heroes[info.index]
    for j = 0, info.frameActions.Count - 1 do
      local action = info.frameActions[j]
      pose(hero, info.index, action.data[0])
      if #action.data > 1 then input(hero, action.data[1]) end
    end
  end
  for i = 1, 3 do PhysicsSyncNetManager.instance:PhysicsUpdate() end
  FrameRecord.Take(msg.frame)
end)
)";

constexpr int kNetFrames = 60;

// What the server sends on net frame n: both players' poses (player 1 runs a circle, player 2
// walks in and stops) and the inputs of a few frames.
Corvane::Bytes NetFrame(int n) {
  BattleMsg::BS2C_FRAMEDATA frame;
  frame.set_frame(n);
  for (int player = 1; player <= 2; ++player) {
    BattleMsg::BActionInfo* info = frame.add_bactioninfos();
    info->set_index(player);
    BattleMsg::FrameAction* action = info->add_frameactions();
    action->set_frame(n);
    const int step = player == 1 ? n : std::min(n, 30);
    const FrameSync::Fixed3 pos{FrameSync::FixedNumber(step % 12 - 6), FrameSync::FixedNumber(0),
                                FrameSync::FixedNumber(player == 1 ? -4 : 4 - step / 10)};
    const FrameSync::Fixed3 rot{FrameSync::FixedNumber(0), FrameSync::FixedNumber(step * 15 % 360), FrameSync::FixedNumber(0)};
    const auto record = FrameSync::LeadCtrl::PosAndEulerToBytes(pos, rot);
    action->add_data(std::string(record.begin(), record.end()));
    if (player == 1 && n == 5) action->add_data("kick:200,80,700");
    if (player == 2 && n == 20) action->add_data("tackle");
    if (player == 2 && n == 34) action->add_data("kick:-500,60,-300");
  }
  const Corvane::Bytes data = *Corvane::PackCodec::Serialize(frame);
  return *Corvane::PackCodec::Serialize(Corvane::MakeEnvelope<BattleMsg::BS2C>(
      BattleMsgType::BS2C_FRAMEDATA, std::span<const std::uint8_t>(data)));
}

// One client's record of a net frame: each hero's state and pose (float bits) and the world bytes.
struct FrameRecord {
  static inline std::vector<std::string>* out = nullptr;
  static inline std::vector<FrameSync::CtrlBase*> heroes;
  static inline FrameSyncPitch* pitch = nullptr;

  static void Take(int frame) {
    std::string line = fmt::format("frame {}", frame);
    for (FrameSync::CtrlBase* hero : heroes) {
      const engine::Transform* t = hero->GetGameObject()->GetTransform();
      const engine::Vector3 p = t->Position();
      const engine::Vector3 e = t->EulerAngles();
      line += fmt::format(" | {} {} {:x} {:x} {:x} {:x}", hero->m_PlayerId,
                          static_cast<int>(hero->m_fsm->CurrRoleStateEnum()), std::bit_cast<std::uint32_t>(p.x),
                          std::bit_cast<std::uint32_t>(p.z), std::bit_cast<std::uint32_t>(e.y),
                          std::bit_cast<std::uint32_t>(p.y));
    }
    const std::vector<std::byte> world = pitch->WorldBytes();
    line += " | world ";
    for (const std::byte b : world) line += fmt::format("{:02x}", static_cast<unsigned>(b));
    out->push_back(std::move(line));
  }
};

class FrameSyncMatchTest : public FrameSync::testing_support::FrameSyncFixture {
 protected:
  FrameSyncMatchTest() : FrameSyncFixture({BindFramesyncBallScriptClasses}) {
    ::lua::Class<FrameRecord>(*Corvane::LuaManager::lua, "FrameRecord").Static("Take", &FrameRecord::Take);
    EXPECT_EQ(Run(kRoomScript), "");  // the room's scripts listen once for the whole test
  }
  ~FrameSyncMatchTest() override { Corvane::BattleNetWorkSocket::Instance()->DisConnect(); }

  // The client of `localPlayer`: its heroes, pitch and room, connected to the server, until it has
  // taken every net frame.
  std::vector<std::string> Client(int localPlayer) {
    std::vector<std::string> records;
    auto pitch = std::make_unique<FrameSyncPitch>();
    FrameRecord::out = &records;
    FrameRecord::pitch = pitch.get();
    FrameRecord::heroes.clear();
    FrameSync::testing_support::TestMatchHub hub;
    hub.ball = pitch->ball;
    std::vector<engine::GameObject*> bodies;
    for (int player = 1; player <= 2; ++player) {
      engine::GameObject* body = Hero("Player" + std::to_string(player));
      FrameSync::CtrlBase* hero = player == localPlayer ? static_cast<FrameSync::CtrlBase*>(body->AddComponent<FrameSync::LeadCtrl>())
                                                        : body->AddComponent<FrameSync::SyncCtrl>();
      hero->m_PlayerId = player;
      hero->m_SelectRoleId = player;
      hero->m_fsm = FrameSync::SyncRoleFSMMgrFactory::Init(hero, player);
      if (player == localPlayer) hub.local = hero;
      body->SetActive(true);
      FrameRecord::heroes.push_back(hero);
      bodies.push_back(body);
    }
    engine.Step(0.02f);
    EXPECT_EQ(Run("heroes = {}; RoomFrameManager.frame = 0; RoomFrameManager.last = {}"), "");
    for (FrameSync::CtrlBase* hero : FrameRecord::heroes) {
      SetGlobal("hero", hero);
      EXPECT_EQ(Run("heroes[" + std::to_string(hero->m_PlayerId) + "] = hero"), "");
    }
    EXPECT_EQ(Run("BattleNetWorkSocket.Instance:Connect('127.0.0.1', " + std::to_string(server.Port()) + ", nil)"), "");
    const auto peer = server.WaitForPeer();
    EXPECT_TRUE(peer);
    if (peer) {
      for (int n = 1; n <= kNetFrames; ++n) peer->SendFrame(NetFrame(n));
      EXPECT_TRUE(Corvane::testing::PumpUntil([&] { engine.Step(0.02f); },
                                              [&] { return records.size() >= static_cast<std::size_t>(kNetFrames); }));
    }
    Corvane::BattleNetWorkSocket::Instance()->DisConnect();
    for (engine::GameObject* body : bodies) engine::Object::Destroy(body);
    engine::Object::Destroy(pitch->manager->GetGameObject());
    engine.Step(0.02f);
    FrameRecord::out = nullptr;
    return records;
  }

  Corvane::testing::LoopbackServer server;
};

TEST_F(FrameSyncMatchTest, BothClientsAgreeOnEveryHeroAndTheBallOnEveryNetFrame) {
  const std::vector<std::string> first = Client(1);
  const std::vector<std::string> second = Client(2);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kNetFrames));
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "net frame " << i + 1;
  // The match happened: the states the scripts chose and a world that moved.
  const auto in = [](const std::string& record, int player, FrameSync::RoleState s) {
    return record.find(fmt::format("| {} {} ", player, static_cast<int>(s))) != std::string::npos;
  };
  EXPECT_TRUE(in(first[4], 1, FrameSync::RoleState::NoRunShoot));
  EXPECT_TRUE(in(first[5], 1, FrameSync::RoleState::AnyDirForwardMove));
  EXPECT_TRUE(in(first[19], 2, FrameSync::RoleState::ChanQiu));
  EXPECT_TRUE(in(first[39], 2, FrameSync::RoleState::ZhanLiYuBeiQiangQiu));
  EXPECT_NE(first[3].substr(first[3].find("world")), first[10].substr(first[10].find("world")));
}

}  // namespace
}  // namespace Match

/*
 * Tests the ping display and the offline check against a real script state. The fixture defines
 * two script tables whose functions count native calls; tests then step the engine, give the
 * native objects an answer or a changed reachability, and read the counters back through Count.
 * Time comes from the engine's steps, in binary fractions of a second, so the expected
 * milliseconds and the one-second limit come out exactly. The script tables have to exist before
 * the native code calls into them.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/netstatus/CheckNetWork.h"
#include "framework/netstatus/FramePing.h"
#include "framework/storage/DataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/Stack.h"

namespace {

using namespace Corvane;

// An engine with the script state, whose modules count the calls the native code makes.
class NetStatusFixture : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs, so objects can be created here. The
  // script check uses EXPECT because gtest's ASSERT macros return from the enclosing function,
  // which a constructor does not allow.
  NetStatusFixture() {
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    EXPECT_TRUE(LuaManager::lua
                    ->DoString("RoomFrameManager = { pings = 0, SendPingTest = function() "
                               "RoomFrameManager.pings = RoomFrameManager.pings + 1 end }\n"
                               "DataManager = { calls = 0, ReconnectGame = function() "
                               "DataManager.calls = DataManager.calls + 1 end }")
                    .ok);
  }
  // Gives -1 when the chunk fails or its first result is not a number, so a missing counter cannot
  // pass for 0. A boolean is not a number either, hence callers write "x and 1 or 0".
  static int Count(const char* expression) {
    const auto r = LuaManager::lua->DoString(std::string("return ") + expression);
    const double* n = r.ok && !r.values.empty() ? r.values[0].TryGet<double>() : nullptr;
    return n ? static_cast<int>(*n) : -1;
  }

  // Frames of at most a quarter second (longer frames are clamped by the engine).
  void StepSeconds(float seconds) {
    for (; seconds > 0.0f; seconds -= 0.25f) engine.Step(seconds < 0.25f ? seconds : 0.25f);
  }

  engine::Engine engine;
};

// Suites carry the class names; the fixtures shadow them here, so the classes are named in full.
using FramePing = NetStatusFixture;
using CheckNetWork = NetStatusFixture;

TEST_F(FramePing, ScriptsSetTheTimerAndAnswerThePing) {
  auto* ping = engine::GameObject::Create("ping")->AddComponent<Corvane::FramePing>();
  engine.Step(0.25f);
  LuaManager::lua->Globals().Set("ping", ping);
  // The replaced SendPingTest answers from inside the send, before engine time moves on, so the
  // measured delay is 0 ms.
  ASSERT_TRUE(LuaManager::lua
                  ->DoString("ping.timer = 0.5\n"
                             "RoomFrameManager.SendPingTest = function() ping:PINGCallBack() end\n"
                             "ping:SetSyncMsgOpen(true)")
                  .ok);
  EXPECT_TRUE(ping->IsOnSyncMs);
  EXPECT_EQ(ping->ms, 0);  // answered in the same frame
  StepSeconds(0.5f);
  EXPECT_EQ(ping->timer, 0.5f);
  EXPECT_EQ(Count("ping.IsOnSyncMs and 1 or 0"), 1);
}

TEST_F(FramePing, ColourThresholdsAreHalfTheRedTipAndTheRedTip) {
  struct Case {
    int ms;
    engine::Color colour;
  };
  // With a red tip of 200 the yellow band is 100 to 199: 99 is still green, and 200 itself is
  // already red.
  for (const Case c : {Case{0, Corvane::FramePing::kGreen}, Case{99, Corvane::FramePing::kGreen}, Case{100, Corvane::FramePing::kYellow},
                       Case{199, Corvane::FramePing::kYellow}, Case{200, Corvane::FramePing::kRed}, Case{300, Corvane::FramePing::kRed}}) {
    EXPECT_EQ(Corvane::FramePing::ColorFor(c.ms, 200), c.colour) << c.ms;
  }
}

TEST_F(FramePing, PingsEveryTimerSecondsWhileOpenAndShowsTheCappedAnswer) {
  auto* ping = engine::GameObject::Create("ping")->AddComponent<Corvane::FramePing>();
  engine.Step(0.25f);
  EXPECT_EQ(ping->ms, 100);  // half the red tip from the first frame on
  EXPECT_TRUE(engine::GUI::DrawnLabels().empty());

  ping->SetSyncMsgOpen(true);  // first ping at once, at t = 0.25
  EXPECT_EQ(Count("RoomFrameManager.pings"), 1);
  StepSeconds(0.5f);
  ping->PINGCallBack();  // 500 ms: red, shown as the cap
  EXPECT_EQ(ping->ms, 256);
  EXPECT_EQ(ping->gs.normal.textColor, Corvane::FramePing::kRed);
  // A reference to the engine's own list, so the check further down sees a later frame's label
  // without fetching it again.
  const auto& labels = engine::GUI::DrawnLabels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "100ms");  // drawn in the frame's GUI pass, before the answer
  EXPECT_EQ(labels[0].area.x, static_cast<float>(engine.ScreenWidth() - 75));
  EXPECT_EQ(labels[0].style.fontSize, 20);

  StepSeconds(1.5f);  // 2 s after the first ping
  EXPECT_EQ(Count("RoomFrameManager.pings"), 2);
  EXPECT_EQ(labels.at(0).text, "256ms");
  // 0.0625 s is 62.5 ms, cut to 62, which is below 100 and so green.
  StepSeconds(0.0625f);
  ping->PINGCallBack();
  EXPECT_EQ(ping->ms, 62);
  EXPECT_EQ(ping->gs.normal.textColor, Corvane::FramePing::kGreen);

  ping->SetSyncMsgOpen(false);
  StepSeconds(4.0f);
  EXPECT_EQ(Count("RoomFrameManager.pings"), 2);
  EXPECT_TRUE(engine::GUI::DrawnLabels().empty());
}

TEST_F(FramePing, AnswerBeforeAnyPingMeasuresFromTimeZero) {
  auto* ping = engine::GameObject::Create("ping")->AddComponent<Corvane::FramePing>();
  engine.Step(0.125f);
  ping->PINGCallBack();
  EXPECT_EQ(ping->ms, 125);
  EXPECT_EQ(ping->gs.normal.textColor, Corvane::FramePing::kYellow);
}

TEST_F(CheckNetWork, AsksForAReconnectOnGoingOfflineThenAtMostOnceASecond) {
  auto* data = AppFacade::Instance().AddManager<DataManager>(ManagerName::Data);
  ASSERT_NE(data, nullptr);
  auto& check = Corvane::CheckNetWork::Instance();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  check.PingNetAddress();
  EXPECT_EQ(Count("DataManager.calls"), 0);  // no player id

  data->SetID("1001");
  check.PingNetAddress();  // the change to offline
  EXPECT_EQ(Count("DataManager.calls"), 1);
  // Seven frames of 0.125 s stay below the one-second limit; the eighth, after the loop, reaches
  // exactly 1.0 s.
  for (int frame = 0; frame < 7; ++frame) {  // 0.875 s of frames, each asking
    engine.Step(0.125f);
    check.PingNetAddress();
  }
  EXPECT_EQ(Count("DataManager.calls"), 1);
  engine.Step(0.125f);
  check.PingNetAddress();
  EXPECT_EQ(Count("DataManager.calls"), 2) << "a second after the last request";

  for (auto online : {engine::NetworkReachability::ReachableViaCarrierDataNetwork,
                      engine::NetworkReachability::ReachableViaLocalAreaNetwork}) {
    engine::Application::SetInternetReachability(online);
    check.PingNetAddress();
  }
  EXPECT_EQ(Count("DataManager.calls"), 2);
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // No frame has run since the second request, so the one-second limit has not passed; the third
  // request comes from the change to offline alone.
  check.PingNetAddress();
  EXPECT_EQ(Count("DataManager.calls"), 3) << "offline again: at once";
}

}  // namespace

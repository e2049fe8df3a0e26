/*
 * Sets up a battle scene for tests and drives it, beside an optional second client, on a manual
 * clock. Script calls gather in a Lua table and dispatcher events in events_, and the Take methods
 * hand each over and empty it. WithRelay has to run before Peer, which uses the service and room
 * it stores. Frames then moves the clock and steps relay, peer and engine against the same time.
 */
#include "match/testing/MatchFixture.h"

#include <fmt/format.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "lobby/bindings/LobbyBindings.h"
#include "framework/routines/InvokeManager.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/MatchScriptBinding.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/HeldInput.h"
#include "sim/setup/MatchData.h"

namespace Match::testing {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

namespace {

// Every script function the match calls by name, recording its arguments.
constexpr const char* kRecorder = R"lua(
calls = {}
local function record(module, names)
  local t = {}
  for _, name in ipairs(names) do
    t[name] = function(...)
      local args = {}
      for i = 1, select('#', ...) do args[#args + 1] = tostring((select(i, ...))) end
      calls[#calls + 1] = module .. '.' .. name .. '(' .. table.concat(args, ',') .. ')'
    end
  end
  _G[module] = t
end
record('PVPRoleManager', {'JoinGame', 'GameStart', 'GameResync', 'GameOverOrFirstHalfOver', 'InitOpenBallCamera',
  'PlayGoalBird', 'PlayQiuMenHuangDong', 'OpenComeInGoalCamera', 'PlayCelebrate', 'CloseCelebrate',
  'PlayGameStartTimeline', 'GameStartTimelineCallBack'})
record('RoomMessageMgr', {'GameOverToMainScene', 'SendGameOver'})
record('UIScoreCtrl', {'ZhongChangTimeOut', 'SetZhongChangTimer'})
record('UIGoalCtrl', {'CreatePanel'})
record('FightDataManager', {'AddGoalCountData', 'AddShootCountData', 'AddTotalDefenseCountData',
  'AddDefenseCountData', 'AddPassCountData', 'AddAssistCountData'})
record('UIJoinGameCtrl', {'Close'})
record('UIFightCtrl', {'CallNative'})
record('UIPhysicalPowerPanel', {'SetPlayerPhysicalIsShow'})
function TakeCalls()
  local text = table.concat(calls, '\n')
  calls = {}
  return text
end
)lua";

// Empty text gives no lines, and a break at the end adds no empty one. For a and b with a break
// between, end is 1 and then 3, the text's length, so the last line needs no break.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

// Connects and asks for the room, but makes no game yet; Tick does that once the client is ready,
// from the copy of the match kept in match_.
SimPeer::SimPeer(std::unique_ptr<simfw::relay::RelayTransport> transport, const RoomMatch& match, std::int64_t now,
                 const std::string& room)
    : match_(match), client_(std::move(transport), simfw::relay::RelayClientConfig{}) {
  client_.Connect({}, now);
  simfw::relay::ConnectionSettings settings;
  match.ApplyTo(settings);
  client_.JoinRoom(simfw::relay::JoinRoom{.region = "local",
                                          .room = room,
                                          .localPlayers = 1,
                                          .roomPlayers = static_cast<std::uint8_t>(settings.roomPlayers),
                                          .firstTick = settings.firstTick,
                                          .settings = settings.roomSettings,
                                          .wantedSlots = {}});
}

SimPeer::~SimPeer() {
  // game_ is null when the peer never got as far as a start. The members then go in reverse order,
  // game_ before the client_ it was built on.
  if (game_) game_->RemoveListener(this);
}

void SimPeer::Tick(std::int64_t now) {
  client_.Update(now);
  // Entered until a game exists; the tick that builds it also gives it its first step below.
  if (!game_ && client_.ReadyToStart()) {
    const simfw::relay::Joined& joined = *client_.Room();
    auto setup = maker_.Make(match_.Bytes(), joined.roomPlayers);
    // Without a setup game_ stays empty, so a later Tick tries again.
    if (!setup) return;
    game_ = std::make_unique<simfw::SimGame>(setup->config, std::move(setup->definition), client_, joined.slots);
    // Listener, repeat policy and input handler are in place before the start, so what the start
    // raises finds them.
    game_->AddListener(this);
    game_->Callbacks().SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
    game_->Callbacks().Subscribe(this, [this](simfw::InputPollCallback& poll) {
      // The bot's input is worked out from the latest frame, the match seed, the tick and the
      // slot, so the peer keeps no bot state between polls.
      poll.SetInput(Sim::Bots::HeadlessPlayerInput(game_->LatestFrame(), match_.seed, poll.Tick(), poll.Player()),
                    simfw::kInputRepeatable);
    });
    // A fresh room plays from the beginning; otherwise the peer enters a match under way, from the
    // relay's snapshot and at the live tick.
    if (joined.start == simfw::relay::RelayStart::kFresh) {
      game_->Start();
    } else {
      game_->StartFromSnapshot(client_.StartSnapshot(), joined.liveTick);
    }
  }
  if (game_) game_->Step();
}

void SimPeer::OnGameStart(simfw::SimGame& game) {
  // OnGameResync forwards here, so the join data also goes out after a resync.
  for (const int slot : game.GetLocalPlayers()) game.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, match_.red));
}

MatchFixture::MatchFixture() {
  // Stored before the LuaManager is added, because its script state is already in use a few lines
  // further on.
  Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, Lobby::BindLobbyScriptClasses,
                                         BindMatchScriptClasses};
  engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
  Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
  Corvane::AppFacade::Instance().AddManager<Corvane::InvokeManager>(Corvane::ManagerName::Invoke);
  // Puts a table of stubs in the place of each listed script module. Arguments are counted with
  // select, so nil is kept: CreatePanel(nil, 2) is noted as UIGoalCtrl.CreatePanel(nil,2).
  EXPECT_TRUE(Corvane::LuaManager::lua->DoString(kRecorder).ok);

  root = engine::GameObject::Create("BattleMainSystem");
  hub = root->AddComponent<BattleMainSystem>();
  data = root->AddComponent<LocalDataManager>();
  models = root->AddComponent<LocalModelManager>();
  callbacks = root->AddComponent<CustomCallbacks>();
  for (const std::uint16_t id :
       {DisPatcherCommonClass::m_OnLevenRoom, DisPatcherCommonClass::m_DisConnect_AutoReconnect,
        DisPatcherCommonClass::m_OnServerLinkLost, DisPatcherCommonClass::m_GameStart,
        DisPatcherCommonClass::m_ShowOrHideStandPositionLine}) {
    Listen(id);
  }
}

MatchFixture::~MatchFixture() {
  for (const std::uint16_t id : listened_) {
    // The handler is left empty; this and &events_ are the pair that Listen registered with.
    GameDispatcher::Instance().RemoveEventListener(id, GameDispatcher::OnActionHander(this, &events_, {}));
  }
}

void MatchFixture::Listen(std::uint16_t id) {
  // Remembered so the destructor can remove the listener again.
  listened_.push_back(id);
  GameDispatcher::Instance().AddEventListener(
      id, GameDispatcher::OnActionHander(this, &events_, [this, id](const std::any& payload) {
        // A payload of another type, or none, is noted by its id alone. int{} writes the flags as
        // 1 or 0, where fmt would print a bool as true or false.
        if (const auto* lines = std::any_cast<ShowOrHideStandPositionLineSet>(&payload)) {
          events_.push_back(fmt::format("{} show={} first={} team={} pos={}", id, int{lines->show},
                                        int{lines->isFristHalf}, static_cast<int>(lines->teamFlag),
                                        static_cast<int>(lines->roleStandPositionEnum)));
        } else {
          events_.push_back(std::to_string(id));
        }
      }));
}

std::string MatchFixture::Run(const std::string& code) {
  const ::lua::CallResult r = Corvane::LuaManager::lua->DoString(code);
  // An error keeps its first line; one without a break stays whole, since substr reads npos as the
  // rest. A chunk that returns nothing gives empty text.
  return r.ok ? (r.values.empty() ? "" : r.values[0].ToText()) : "error: " + r.error.substr(0, r.error.find('\n'));
}

// A chunk that fails comes back as one "error: ..." line, not as an empty list.
std::vector<std::string> MatchFixture::TakeCalls() { return Lines(Run("return TakeCalls()")); }

std::vector<std::string> MatchFixture::TakeEvents() { return std::exchange(events_, {}); }

void MatchFixture::WithRelay(const RoomMatch& match, int localPlayers) {
  // Kept for Peer, which joins with the same match.
  room = match;
  simfw::relay::RelayHubConfig config;
  config.dropAfterMicros = 1'000'000;
  // The lambdas here read now, service and maker through this when called, so they follow the
  // clock as Frames moves it and need the fixture to be alive.
  service = std::make_unique<simfw::relay::LocalRelayService>(config, [this] { return now; });
  Corvane::SimConnectionSetup setup;
  setup.settings.regions = {{"local", {}}};
  setup.settings.localPlayers = localPlayers;
  match.ApplyTo(setup.settings);
  setup.settings.client.timeoutMicros = 1'000'000;
  setup.settings.transport = [this] { return service->MakeTransport(); };
  setup.settings.clock = [this] { return now; };
  setup.roomName = [] { return LocalDataManager::instance() ? LocalDataManager::instance()->battleRoomName : ""; };
  setup.makeMatch = [this](std::span<const std::uint8_t> settings, int players) { return maker.Make(settings, players); };
  engine::GameObject* network = engine::GameObject::Create("NetWorkSocketManager");
  connection = network->AddComponent<Corvane::SimConnection>();
  connection->Configure(std::move(setup));
  // SimPeer sets the same policy on its own game, so both clients repeat input alike.
  simfw::SimCallbackBus::Running().SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
}

std::unique_ptr<SimPeer> MatchFixture::Peer(const std::string& roomName) {
  return std::make_unique<SimPeer>(service->MakeTransport(), room, now, roomName);
}

void MatchFixture::Frames(int count, SimPeer* peer) {
  for (int i = 0; i < count; ++i) {
    // The fraction is cut off, so a frame adds 33333 microseconds; 30 frames make 999990, just
    // short of the one-second limits set in WithRelay.
    now += static_cast<std::int64_t>(kFrame * 1e6f);
    if (service) service->Update();
    if (peer != nullptr) peer->Tick(now);
    engine.Step(kFrame);
  }
}

}  // namespace Match::testing

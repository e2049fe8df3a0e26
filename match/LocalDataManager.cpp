/*
 * Keeps the local player's match identity and passes match events on to the scripts. OnEnable
 * connects two sources: GameDispatcher for connection events and the simulation's event bus for
 * play. Most simulation handlers go straight to a script call, while some first update the state
 * kept here or look up the local role's view through the model registry. A dropped connection only
 * arms a countdown; Update runs it down and restarts the match through BattleMainSystem with the
 * stored region and room.
 */
#include "match/LocalDataManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "match/BattleMainSystem.h"
#include "match/LocalModelManager.h"
#include "match/ScriptCall.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/views/RoleManager.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/io/Events.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;
using Handler = GameDispatcher::OnActionHander;

namespace {

// The other team's flag: blue for red, red for anything else.
std::int32_t OtherTeam(std::int32_t teamFlag) noexcept { return teamFlag == 1 ? 2 : 1; }

// The view of the local player's model; null (the handler stops) until the role view registered it.
RoleManager* LocalRole(std::int32_t playerId) {
  // Null comes back in three cases: no registry, no model registered for this id, or a model
  // without a RoleManager. Callers have to test the result.
  const LocalModelManager* models = LocalModelManager::instance();
  engine::GameObject* model = models != nullptr ? models->GetModel(playerId) : nullptr;
  return model != nullptr ? model->GetComponent<RoleManager>() : nullptr;
}

// Whole seconds, halves away from zero.
std::int32_t RoundedSeconds(simfw::SimFixed time) noexcept {
  // Half a second in a format with 16 fractional bits. 2.5 s is raw 163840; adding 32768 gives
  // 196608, and the shift by 16 yields 3. Negative values are negated before the shift and back
  // after it, so -2.5 gives -3 and not -2.
  constexpr std::int64_t kHalf = std::int64_t{1} << 15;
  const std::int64_t raw = time.raw;
  return static_cast<std::int32_t>(raw >= 0 ? (raw + kHalf) >> 16 : -((-raw + kHalf) >> 16));
}

}  // namespace

void LocalDataManager::InitGameData(std::int32_t teamFlag_, std::int32_t teamIndex_, std::int32_t playerId_,
                                    std::int32_t roleTypeEnum_) {
  teamFlag = static_cast<Sim::TeamFlag>(teamFlag_);
  teamIndex = teamIndex_;
  playerId = playerId_;
  roleTypeEnum = GetRoleTypeEnum(roleTypeEnum_);
  // The stand position follows from the index alone: index 4 gives Midfield, while -1 or 7 gives
  // None. The formation plays no part and is set separately.
  roleStandPositionEnum = GetStandPositionEnum(teamIndex_);
}

void LocalDataManager::SetFormation(std::int32_t formation_) { formation = static_cast<Sim::Formation>(formation_); }

void LocalDataManager::GameSceneLoadDone() { ShowOrHideStandPositionLine(true, true); }

void LocalDataManager::ShowOrHideStandPositionLine(bool isHalfOver, bool show) const {
  // The payload takes `show` before `isHalfOver`, the reverse of this method's parameters; both
  // are bool, so a swap would compile unnoticed.
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideStandPositionLine,
                                     ShowOrHideStandPositionLineSet{show, isHalfOver, teamFlag, roleStandPositionEnum});
}

Sim::RoleTypeEnum LocalDataManager::GetRoleTypeEnum(std::int32_t serverRoleType) noexcept {
  // Values outside 1 to 6, such as 0 or 7, fall back to FootBall, which is also the field's
  // default.
  return serverRoleType >= 1 && serverRoleType <= 6 ? Sim::RoleTypeEnum::Kestrovan : Sim::RoleTypeEnum::FootBall;
}

Sim::RoleStandPositionEnum LocalDataManager::GetStandPositionEnum(std::int32_t index) noexcept {
  if (index >= 0 && index <= 2) return Sim::RoleStandPositionEnum::Forward;
  if (index == 3 || index == 4) return Sim::RoleStandPositionEnum::Midfield;
  if (index == 5 || index == 6) return Sim::RoleStandPositionEnum::Back;
  return Sim::RoleStandPositionEnum::None;
}

void LocalDataManager::OverGame(std::int32_t redScore, std::int32_t blueScore) const {
  (void)CallScript("RoomMessageMgr", "SendGameOver", redScore, blueScore);
}

void LocalDataManager::OutGame() const { (void)CallScript("RoomMessageMgr", "GameOverToMainScene"); }

// The last manager to awake becomes the one instance() returns.
void LocalDataManager::Awake() { instance_ = this; }

void LocalDataManager::OnEnable() {
  auto& bus = GameDispatcher::Instance();
  bus.AddEventListener(DisPatcherCommonClass::m_DisConnect_AutoReconnect,
                       Handler::Bind<&LocalDataManager::OnAutoReconnect>(this));
  bus.AddEventListener(DisPatcherCommonClass::m_OnServerLinkLost, Handler::Bind<&LocalDataManager::OnServerLinkLost>(this));
  bus.AddEventListener(DisPatcherCommonClass::m_GameStart, Handler::Bind<&LocalDataManager::OnGameStart>(this));
  bus.AddEventListener(DisPatcherCommonClass::m_JoinGameSuccess, Handler::Bind<&LocalDataManager::OnJoinGameSuccess>(this));
  SubscribeSimulationEvents();
}

// The simulation handlers are lambdas, several of which capture this object, so they are dropped
// by owner in one call instead of one by one.
void LocalDataManager::OnDisable() { simfw::SimEventBus::Running().UnsubscribeAll(this); }

void LocalDataManager::OnDestroy() {
  // Mirrors the four registrations in OnEnable; a listener added there needs its removal here,
  // because the bus would otherwise keep a handler bound to a destroyed object.
  auto& bus = GameDispatcher::Instance();
  bus.RemoveEventListener(DisPatcherCommonClass::m_DisConnect_AutoReconnect,
                          Handler::Bind<&LocalDataManager::OnAutoReconnect>(this));
  bus.RemoveEventListener(DisPatcherCommonClass::m_OnServerLinkLost,
                          Handler::Bind<&LocalDataManager::OnServerLinkLost>(this));
  bus.RemoveEventListener(DisPatcherCommonClass::m_GameStart, Handler::Bind<&LocalDataManager::OnGameStart>(this));
  bus.RemoveEventListener(DisPatcherCommonClass::m_JoinGameSuccess,
                          Handler::Bind<&LocalDataManager::OnJoinGameSuccess>(this));
}

void LocalDataManager::OnAutoReconnect(const std::any& /*payload*/) {
  spdlog::error("=============================>>>自动尝试重新连接房间");
  // A further drop reported during the countdown neither restarts it nor lengthens the next delay.
  if (RejoinPending()) return;
  // Uses the current delay, then doubles it for the next failure: 0.25, 0.5, 1, 2 and 4 seconds,
  // then 4 each time. Only OnGameStart sets it back, so a successful join without a started match
  // keeps the longer delay.
  rejoinIn_ = nextRejoinDelay_;
  nextRejoinDelay_ = std::min(nextRejoinDelay_ * 2.0f, kLongestRejoinDelay);
}

void LocalDataManager::OnServerLinkLost(const std::any& /*payload*/) {
  spdlog::error("=============================>>>与游戏服务器断开连接");
  // Unlike a drop that leads to a rejoin, this one sends the player out of the match through the
  // scripts.
  OutGame();
}

void LocalDataManager::OnGameStart(const std::any& /*payload*/) { nextRejoinDelay_ = kFirstRejoinDelay; }

void LocalDataManager::OnJoinGameSuccess(const std::any& /*payload*/) {}

void LocalDataManager::Update() {
  if (!RejoinPending()) return;
  // Unscaled time keeps the countdown running when the game's time scale is slowed or zero.
  rejoinIn_ -= engine::Time::UnscaledDeltaTime();
  if (rejoinIn_ > 0.0f) return;
  // Cleared before the hub is called, so a drop reported during the restart can arm a new
  // countdown instead of being ignored as already pending. With no hub the attempt ends here and
  // is not repeated.
  rejoinIn_ = -1.0f;
  BattleMainSystem* hub = BattleMainSystem::Instance();
  if (hub == nullptr) return;
  // The old session is stopped before the new one starts with the same region and room.
  hub->StopGame();
  hub->StartGame(battleServerRegin, battleRoomName);
}

void LocalDataManager::StoreScore(std::int32_t redScore, std::int32_t blueScore) {
  // Stored before the script call, because the scripts read the score from this object when they
  // are told of the half's or the game's end.
  score = GameScore{redScore, blueScore};
  (void)CallScript("PVPRoleManager", "GameOverOrFirstHalfOver");
}

void LocalDataManager::SubscribeSimulationEvents() {
  auto& events = simfw::SimEventBus::Running();
  events.Subscribe<Sim::EventGameResync>(this, [this](const Sim::EventGameResync& e) {
    simfw::SimRunner* runner = simfw::SimRunner::Default();
    // A resync concerns one player; those of players who are not local to this process must not
    // overwrite the identity held here.
    if (runner == nullptr || !runner->Game().PlayerIsLocal(e.playerRef)) return;
    teamFlag = static_cast<Sim::TeamFlag>(e.teamFlag);
    teamIndex = e.teamIndex;
    (void)CallScript("PVPRoleManager", "InitOpenBallCamera");
  });
  events.Subscribe<Sim::EventOpenBall>(this, [](const Sim::EventOpenBall& e) {
    if (BattleMainSystem* hub = BattleMainSystem::Instance()) hub->IsOpenBall = static_cast<bool>(e.openBall);
  });
  events.Subscribe<Sim::EventFootBallRight>(this, [this](const Sim::EventFootBallRight& e) {
    // The id is read when the event arrives, not when the handler is subscribed, so an identity
    // filled in later still applies. The event's playerId is a separate value, passed on to each
    // of the three updates.
    RoleManager* local = LocalRole(playerId);
    if (local == nullptr) return;
    RoleManager::UpdateLocalTeamFlag(*local, e.playerId);
    RoleManager::UpdateTeamFlag(*local, e.playerId);
    RoleManager::UpdatePhysicsShow(*local, e.playerId);
  });
  events.Subscribe<Sim::EventStartSecondHalf>(
      this, [](const Sim::EventStartSecondHalf&) { (void)CallScript("UIScoreCtrl", "ZhongChangTimeOut"); });
  events.Subscribe<Sim::EventHalfOverTime>(this, [](const Sim::EventHalfOverTime& e) {
    (void)CallScript("UIScoreCtrl", "SetZhongChangTimer", RoundedSeconds(e.time));
  });
  events.Subscribe<Sim::EventHalfOver>(this, [this](const Sim::EventHalfOver& e) {
    // Passing false asks for the second half's lines, as the first half has just ended.
    ShowOrHideStandPositionLine(false, true);
    StoreScore(e.redScore, e.blueScore);
  });
  events.Subscribe<Sim::EventGameOver>(this, [this](const Sim::EventGameOver& e) {
    // The result goes out through RoomMessageMgr first; then the score is stored and the same
    // script function runs as at half time.
    OverGame(e.redScore, e.blueScore);
    StoreScore(e.redScore, e.blueScore);
  });
  events.Subscribe<Sim::EventGoalBirdTimeline>(this, [](const Sim::EventGoalBirdTimeline& e) {
    const bool goal = static_cast<bool>(e.comeInGoal);
    // A goal without a scorer id is dropped whole, while a miss with id 0 still plays. For a goal
    // by team 1 the scripts get PlayGoalBird(1, 1) and PlayQiuMenHuangDong(2); a miss passes 2 as
    // the second argument of PlayGoalBird and stops before the goal camera, the panel and the
    // statistics.
    if (goal && e.playerId == 0) return;
    (void)CallScript("PVPRoleManager", "PlayGoalBird", e.teamFlag, goal ? 1 : 2);
    (void)CallScript("PVPRoleManager", "PlayQiuMenHuangDong", OtherTeam(e.teamFlag));
    if (!goal) return;
    (void)CallScript("PVPRoleManager", "OpenComeInGoalCamera", e.teamFlag);
    (void)CallScript("UIGoalCtrl", "CreatePanel", e.playerId);
    (void)CallScript("FightDataManager", "AddGoalCountData", e.playerId, e.teamFlag, 1);
  });
  events.Subscribe<Sim::EventShootCount>(this, [](const Sim::EventShootCount& e) {
    (void)CallScript("FightDataManager", "AddShootCountData", e.playerId, 1);
  });
  events.Subscribe<Sim::EventTacklesCount>(this, [](const Sim::EventTacklesCount& e) {
    (void)CallScript("FightDataManager", "AddTotalDefenseCountData", e.playerId, 1);
  });
  events.Subscribe<Sim::EventTacklesSuccess>(this, [](const Sim::EventTacklesSuccess& e) {
    (void)CallScript("FightDataManager", "AddDefenseCountData", e.playerId, 1);
  });
  events.Subscribe<Sim::EventPassBallSuccess>(this, [](const Sim::EventPassBallSuccess& e) {
    if (e.prePlayerTeamFlag != e.curPlayerTeamFlag) return;  // a steal or an interception
    (void)CallScript("FightDataManager", "AddPassCountData", e.playerId, 1);
  });
  events.Subscribe<Sim::EventAssist>(this, [](const Sim::EventAssist& e) {
    (void)CallScript("FightDataManager", "AddAssistCountData", e.platerId, 1);
  });
  events.Subscribe<Sim::EventRoleTimeline>(this, [this](const Sim::EventRoleTimeline& e) {
    // Hides the current half's lines before the celebration starts; the EventEndTimeline handler
    // shows them again.
    ShowOrHideStandPositionLine(FirstHalf(), false);
    (void)CallScript("PVPRoleManager", "PlayCelebrate", e.playerId, e.playIndex, static_cast<bool>(e.og));
  });
  events.Subscribe<Sim::EventResetOpenBall>(this, [this](const Sim::EventResetOpenBall&) {
    (void)CallScript("PVPRoleManager", "CloseCelebrate");
    // The camera is set up again only after the celebration is closed, and is skipped while the
    // local role has no registered model.
    if (RoleManager* local = LocalRole(playerId)) local->InitCamera();
  });
  events.Subscribe<Sim::EventGameStartTimeline>(
      this, [](const Sim::EventGameStartTimeline&) { (void)CallScript("PVPRoleManager", "PlayGameStartTimeline"); });
  events.Subscribe<Sim::EventEndTimeline>(this, [this](const Sim::EventEndTimeline&) {
    ShowOrHideStandPositionLine(FirstHalf(), true);
    (void)CallScript("PVPRoleManager", "GameStartTimelineCallBack");
  });
}

bool LocalDataManager::FirstHalf() noexcept {
  const BattleMainSystem* hub = BattleMainSystem::Instance();
  // Without a hub the answer is true, so the lines default to the first half's.
  return hub == nullptr || hub->IsFirstHalf;
}

}  // namespace Match

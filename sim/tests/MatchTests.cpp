/*
 * Drives small matches through a MatchDriver and checks what the systems leave in the frame's
 * components, timers and events. A driver test queues join data or commands for the slots, steps
 * the match, and then reads the result through RoleOf and Component; values set through those
 * references change the match itself. EventsOf gives the events of the latest step, so a test that
 * follows several steps has to read them after each one. Other tests need no running match and
 * look into the game definition, the command channel or a bare RoleBase. Raw fixed-point values
 * are in units of 1/65536.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/systems/FrameworkSignals.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/io/Events.h"
#include "sim/io/Signals.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimelineDataManager.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/testing/MatchHarness.h"
#include "sim/tests/MatchTestData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Bots::JoinDataFor;
using Testing::Assets;
using Testing::MatchAssets;
using Testing::MatchDriver;
using Testing::Whole;

// Where the default map puts a side's spawn marker for team index t >= 1.
SimVector3 SpawnMarkerPosition(TeamFlag team, int t) {
  // The depth starts at 8 and grows by one per index, with red on the negative side; x runs in
  // steps of 4 around index 3. Red's index 2 gives (-4, 0, -9) and blue's index 1 gives (-8, 0,
  // 8).
  const std::int64_t z = 8 + t - 1;
  return {Whole(4 * (t - 3)), SimFixed{}, Whole(team == TeamFlag::RedTeam ? -z : z)};
}

// Looks the role up afresh through the GameManager on each call; a slot without a role gives None.
EntityHandle RoleOf(simfw::Frame& frame, int slot) {
  return GameManager::GetInstance(frame)->GetPlayer(frame, slot);
}

template <class T>
T& Component(simfw::Frame& frame, EntityHandle entity) {
  // Callers must pass an entity that holds a T: ASSERT needs a void function, so EXPECT can report
  // a missing component but cannot end the test before the return.
  T* component = frame.GetComponent<T>(entity);
  EXPECT_NE(component, nullptr);
  return *component;
}

// A receiver entry carries the index of its system, which At turns into a name. The names keep the
// order of the receiver list, and a signal that no system takes gives an empty vector.
template <class S>
std::vector<std::string> ReceiverNames(simfw::SystemList& systems) {
  std::vector<std::string> names;
  for (const auto& receiver : systems.Receivers<S>()) names.push_back(systems.At(receiver.system).Name());
  return names;
}

TEST(SystemSetup, CreatesTheSystemsInTheirOrderWithTheSignalReceivers) {
  // Stops here if the data file did not load, since the definition below is built from its
  // database.
  ASSERT_TRUE(Assets().loaded);
  auto definition = MakeGameDefinition(MatchData::SessionConfig(4), Assets().database);
  simfw::SystemList& systems = definition->systems;
  std::vector<std::string> names;
  for (int i = 0; i < systems.Count(); ++i) names.push_back(systems.At(i).Name());
  // Compares the whole list, so a system that is added, removed or moved fails here.
  EXPECT_EQ(names,
            (std::vector<std::string>{"PredictionCullingSystem", "PhysicsStepSystem", "DebugCommandSystem",
                                      "MapEntitySystem", "PlayerConnectionSystem", "PhysicsSystem",
                                      "Sim.Custom.System.GameMainSystem", "InitPlayerSystem", "ActionSystem",
                                      "CommandSystem", "OpTimerUpdateSystem"}));
  using Names = std::vector<std::string>;
  EXPECT_EQ(ReceiverNames<ISignalGameResync>(systems), Names{"Sim.Custom.System.GameMainSystem"});
  EXPECT_EQ(ReceiverNames<ISignalInitOpTimer>(systems), Names{"OpTimerUpdateSystem"});
  EXPECT_EQ(ReceiverNames<ISignalStartPenaltyZoneTimer>(systems), Names{"OpTimerUpdateSystem"});
  EXPECT_EQ(ReceiverNames<ISignalStopPenaltyZoneTimer>(systems), Names{"OpTimerUpdateSystem"});
  // No system takes this signal in this set-up; a first receiver would have to be named here.
  EXPECT_EQ(ReceiverNames<ISignalOutPenaltyZone>(systems), Names{});
  EXPECT_EQ(ReceiverNames<ISignalTacklesInBall>(systems), Names{"ActionSystem"});
  EXPECT_EQ(ReceiverNames<ISignalActiveOpenBall>(systems), Names{"Sim.Custom.System.GameMainSystem"});
  EXPECT_EQ(ReceiverNames<ISignalStartAutoPickBallTimer>(systems), Names{"OpTimerUpdateSystem"});
  EXPECT_EQ(ReceiverNames<simfw::ISignalPlayerDataArrived>(systems), Names{"InitPlayerSystem"});
  EXPECT_EQ(ReceiverNames<simfw::ISignalPlayerConnected>(systems), Names{"InitPlayerSystem"});

  const simfw::ComponentRegistry& components = definition->components;
  const char* const order[] = {
      "DebugFlag",         "Sim.GameManager",       "GoalCheck",           "PenaltyZone",       "PlayerID",
      "Sim.PlayerState",   "QAnimationClipManager", "QFSMAnimatorManager", "QFSMAnimatorState", "RoleBase",
      "RoleStandPosition", "TimelineDataManager",   "Sim.Timer",           "Sim.TimerManager"};
  // The game's components sit in one unbroken run from DebugFlag on, ordered by name without the
  // Sim. prefix. Counting from that index leaves room for other components registered before them.
  const int first = components.FindByName("DebugFlag");
  for (int i = 0; i < kGameComponentCount; ++i) EXPECT_EQ(components.Info(first + i).name, order[i]);
  EXPECT_TRUE(components.Info(components.FindByName("Sim.GameManager")).singleton);
  EXPECT_TRUE(components.Info(components.FindByName("TimelineDataManager")).singleton);
  EXPECT_TRUE(components.Info(components.FindByName("Sim.TimerManager")).singleton);
}

TEST(GameMainSystem, StartsTheMatchTimersAndTheOpeningScene) {
  // Constructing the driver already brings the match to its start: this test calls no Step, yet
  // the events and timers are there.
  MatchDriver match(Assets().database, 4);
  simfw::Frame& frame = match.Frame();
  EXPECT_EQ(match.EventsOf<EventGameStartTimeline>().size(), 1U);
  ASSERT_EQ(match.EventsOf<EventGameTime>().size(), 1U);
  EXPECT_EQ(match.EventsOf<EventGameTime>()[0].gameTime, Whole(1800));
  TimerManager& timers = *TimerManager::GetInstance(frame);
  EXPECT_EQ(frame.ComponentCount<Timer>(), 8U);  // the seven match timers and the tackle lock
  const Timer& timeline = *timers.Find(frame, GameTimerEnum::TimelineTime);
  EXPECT_TRUE(timeline.IsRun());
  EXPECT_EQ(timeline.tickTime, Whole(6));  // the default opening scene's length
  const Timer& half = *timers.Find(frame, GameTimerEnum::GameTime);
  // The half's timer is marked running and paused at once, so it is started but held while the
  // opening scene's timer runs.
  EXPECT_TRUE(half.isRun && half.isPause);
  EXPECT_FALSE(timers.IsRun(frame, GameTimerEnum::StartGameTime));
  const GameManager& game = *GameManager::GetInstance(frame);
  // -1 means that no slot holds the ball; a holder is given as a slot index, 0 for the first.
  EXPECT_EQ(game.footballRight, -1);
  EXPECT_EQ(game.openBallTeamFlag, TeamFlag::RedTeam);
  EXPECT_TRUE(game.readyOpenBall && game.canPickBall && game.canTackles);
}

TEST(InitPlayerSystem, JoiningSlotsSpawnOnTheirMarkersInSlotOrderWithTheirData) {
  MatchDriver match(Assets().database, 4);
  simfw::Frame& frame = match.Frame();
  // Joins are queued from the last slot to the first, all before one Step, so the ascending order
  // checked below cannot come from the order of joining.
  for (int slot = 3; slot >= 0; --slot) {
    RuntimePlayer player = JoinDataFor(slot, 4);
    if (slot == 3) player.formation = Formation::RT;  // ignored: every role gets None
    match.Join(slot, player);
  }
  match.Step();

  std::vector<PlayerSlot> entered;
  // A new role enters Idle, and the event sent then shows the order in which the roles were made.
  // Further Idle events are allowed, so the first four are compared.
  for (const auto& event : match.EventsOf<EventFSMAnimator>()) {
    if (event.state == static_cast<int>(QFSMAnimatorEnum::Idle)) entered.push_back(event.playerRef);
  }
  ASSERT_GE(entered.size(), 4U);
  // PlayerSlot values count from one and indices from zero, so PlayerSlot{1} is index 0.
  EXPECT_EQ(std::vector(entered.begin(), entered.begin() + 4),
            (std::vector<PlayerSlot>{PlayerSlot{1}, PlayerSlot{2}, PlayerSlot{3}, PlayerSlot{4}}));

  const SimVector3 expected[] = {{SimFixed{}, SimFixed{}, Whole(-1)},  // red kick-off spot
                                 SpawnMarkerPosition(TeamFlag::RedTeam, 2),
                                 SpawnMarkerPosition(TeamFlag::BlueTeam, 1),
                                 SpawnMarkerPosition(TeamFlag::BlueTeam, 2)};
  // A default-built RoleData supplies the expected figures, so they follow the defaults of that
  // type.
  const RoleData asset{};
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    const EntityHandle entity = RoleOf(frame, slot);
    ASSERT_FALSE(entity.IsNone());
    const RuntimePlayer player = JoinDataFor(slot, 4);
    EXPECT_EQ(Component<PlayerID>(frame, entity).PlayerRef, PlayerSlot::FromIndex(slot));
    const RoleBase& role = Component<RoleBase>(frame, entity);
    EXPECT_EQ(role.playerRef, PlayerSlot::FromIndex(slot));
    EXPECT_EQ(role.playerEntityRef, entity);
    EXPECT_EQ(role.teamFlag, player.teamFlag);
    EXPECT_EQ(role.teamIndex, player.teamIndex);
    EXPECT_EQ(role.playerId, player.playerId);
    EXPECT_EQ(role.roleStandPositionEnum, player.roleStandPositionEnum);
    EXPECT_EQ(role.formation, Formation::None);
    EXPECT_EQ(Component<simfw::SimTransform>(frame, entity).position, expected[slot]);
    const RoleRuntimeData& runtime = role.roleRuntimeData;
    EXPECT_EQ(runtime.shootPower, asset.shootBallV);
    EXPECT_EQ(runtime.shootBallV, asset.shootBallV);
    // The asset's beTacklesTime and beGrabBallTime land in tacklesFallTime and grabBallTime, while
    // the runtime fields that bear the asset's names start at zero.
    EXPECT_EQ(runtime.tacklesFallTime, asset.beTacklesTime);
    EXPECT_EQ(runtime.grabBallTime, asset.beGrabBallTime);
    EXPECT_EQ(runtime.beTacklesTime, SimFixed{});
    EXPECT_EQ(runtime.beGrabBallTime, SimFixed{});
    // One tenth is 6553.6 in raw units, cut to 6553.
    EXPECT_EQ(runtime.giveMeBallCDStepTime, SimFixed{6553});
    EXPECT_EQ(runtime.giveMeBallCDTime, RoleConstData::giveMeBallCDMaxTime);
    EXPECT_EQ(runtime.runPower, Whole(6)) << "template value";
    // 0.9 * 65536 is 58982.4, cut to 58982.
    EXPECT_EQ(role.colliderR, SimFixed{58982}) << "half the 1.8 capsule";
    EXPECT_EQ(Component<QFSMAnimatorManager>(frame, entity).currentState, QFSMAnimatorEnum::Idle);
    EXPECT_EQ(role.HasBall(), slot == 0);
  }
  // Blue stands facing -Z on its marker.
  EXPECT_EQ(Component<simfw::SimTransform>(frame, RoleOf(frame, 2)).rotation,
            SimQuaternion::Euler(SimFixed{}, Whole(180), SimFixed{}));
  // The kick-off taker holds the ball on its foot point.
  const GameManager& game = *GameManager::GetInstance(frame);
  EXPECT_EQ(game.footballRight, 0);
  // canPickBall is off while the taker holds the ball and comes back when the ball is let go, as
  // the destroy command's test shows.
  EXPECT_FALSE(game.canPickBall);
  EXPECT_TRUE(Component<RoleBase>(frame, RoleOf(frame, 0)).roleRuntimeData.bindBall);
  EXPECT_FALSE(Component<simfw::SimBody>(frame, game.football).IsEnabled()) << "a glued ball's body rests";
  // The taker stands at z = -1, raw -65536, and the foot point is raw 39318 ahead, so the ball
  // lies at raw -26218, about -0.4, and about 0.17 up.
  EXPECT_EQ(Component<simfw::SimTransform>(frame, game.football).position,
            (SimVector3{SimFixed{}, SimFixed{11138}, SimFixed{39318 - 65536}}));
  // Eight timers belong to the match and each role adds nine: 8 + 4 * 9 = 44.
  EXPECT_EQ(frame.ComponentCount<Timer>(), 8U + 4U * 9U);

  // Join data again (a rejoin) neither moves nor re-creates a role.
  const std::uint32_t entities = frame.EntityCount();
  // Asks for team index 4, whose red marker is at (4, 0, -11), so a role that was moved or
  // overwritten would show it in its position or its teamIndex.
  RuntimePlayer again = JoinDataFor(1, 4);
  again.teamIndex = 4;
  again.gameResync = SimBool::From(true);
  match.Join(1, again);
  match.Step();
  EXPECT_EQ(frame.EntityCount(), entities);
  EXPECT_EQ(Component<simfw::SimTransform>(frame, RoleOf(frame, 1)).position, expected[1]);
  EXPECT_EQ(Component<RoleBase>(frame, RoleOf(frame, 1)).teamIndex, 2);
}

TEST(InitPlayerSystem, TeamIndexWithoutAMarkerIsRejectedAndTheRoleKeepsItsTemplatePlace) {
  MatchDriver match(Assets().database, 4);
  simfw::Frame& frame = match.Frame();
  RuntimePlayer beyond = JoinDataFor(1, 4);
  // One past the last marker here and a negative index below, so both ends of the valid range are
  // tried.
  beyond.teamIndex = MatchData::kSpawnMarkersPerSide + 1;
  RuntimePlayer negative = JoinDataFor(2, 4);
  negative.teamIndex = -3;
  match.Join(1, beyond);
  match.Join(2, negative);
  match.Step();
  for (int slot : {1, 2}) {
    const EntityHandle entity = RoleOf(frame, slot);
    // A refused index does not cost the slot its role; what is missing is the move to a marker, so
    // the position stays at zero.
    ASSERT_FALSE(entity.IsNone()) << slot;
    EXPECT_EQ(Component<simfw::SimTransform>(frame, entity).position, SimVector3{}) << slot;
  }
}

TEST(OpTimerUpdateSystem, CallCooldownClimbsOneStepPerTimerTickUpToTen) {
  MatchDriver match(Assets().database, 2);
  simfw::Frame& frame = match.Frame();
  match.Join(0, JoinDataFor(0, 2));
  match.Step();
  RoleBase& role = Component<RoleBase>(frame, RoleOf(frame, 0));
  role._giveMeBallCDTime(SimFixed{});
  // The 0.09999 s step spans four ticks of 1/30 s (three are 0.09998 s); predicted ticks change nothing.
  match.Step(false);
  match.Step(false);
  match.Step(false);
  match.Step(false);
  // Four ticks would complete one step if they counted, so a cooldown still at zero shows that the
  // predicted ones did not advance the timer.
  EXPECT_EQ(role._giveMeBallCDTime(), SimFixed{});
  // In raw units 1/30 s is 2184, and 3 * 2184 = 6552 falls just short of 6553, so the step comes
  // on the fourth tick. Eight more ticks then bring two more steps.
  match.Steps(4);
  EXPECT_EQ(role._giveMeBallCDTime(), SimFixed{6553});
  match.Steps(8);
  EXPECT_EQ(role._giveMeBallCDTime(), SimFixed{3 * 6553});
  // At four ticks a step, 400 ticks would add 100 steps, and 103 * 0.09999 is about 10.3, so a
  // value of exactly ten shows the cap at work.
  match.Steps(400);
  EXPECT_EQ(role._giveMeBallCDTime(), RoleConstData::giveMeBallCDMaxTime);
}

TEST(OpTimerUpdateSystem, PenaltyAreaStayCountsDownAndEjectsTheRoleWhileInPlay) {
  MatchDriver match(Assets().database, 2);
  simfw::Frame& frame = match.Frame();
  match.Join(1, JoinDataFor(1, 2));
  match.Step();
  GameManager& game = *GameManager::GetInstance(frame);
  // Play is opened, the role listed in the zone and the signal raised by hand, so the stay starts
  // at a known tick without the role having to walk in.
  game.openBall = SimBool::From(true);
  const EntityHandle role = RoleOf(frame, 1);
  auto& zone = Component<PenaltyZone>(frame, game.penaltyZoneEntityRef.blueZone);
  frame.ResolveList(zone.inZoneRoleList).Add(role);
  // The signal names the role by its slot index, 1, while the zone's list holds its entity.
  frame.Signal(&ISignalStartPenaltyZoneTimer::StartPenaltyZoneTimer, 1);

  std::vector<std::int64_t> shown;
  int ticks = 0;
  // Ejection takes the role off the list and so ends the loop; the bound of 400 ends it too if the
  // role is never ejected.
  while (frame.ResolveList(zone.inZoneRoleList).Contains(role) && ticks < 400) {
    match.Step();
    ++ticks;
    for (const auto& event : match.EventsOf<EventShowPenaltyZoneTimeOut>()) {
      EXPECT_EQ(event.playerRef, PlayerSlot::FromIndex(1));
      // Round brings the time to a whole number, and the shift drops the 16 fraction bits.
      shown.push_back(SimFixed::Round(event.time).raw >> 16);
    }
  }
  // One event per second shown, counting down from ten; the stay ends without a 1 being sent.
  EXPECT_EQ(shown, (std::vector<std::int64_t>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
  // At raw 2184 a tick, 300 ticks make 655200, short of the 655360 that ten seconds take; tick 301
  // passes it.
  EXPECT_EQ(ticks, 301) << "ejected at the first tick at or after 10 s";
  const auto& eject = Component<simfw::SimTransform>(frame, zone.outPosEntityRef);
  EXPECT_EQ(Component<simfw::SimTransform>(frame, role).position, eject.position);
  EXPECT_FALSE(
      TimerManager::GetInstance(frame)->IsRun(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneCountdown, 1)));
}

TEST(CommandSystem, DummyRolesAreCreatedAndDestroyedForSlotsOfTheMatchOnly) {
  MatchDriver match(Assets().database, 4);
  simfw::Frame& frame = match.Frame();
  match.Join(0, JoinDataFor(0, 4));
  match.Step();
  // Counted after slot 0 has joined, with its role's timers included, so a later difference could
  // come only from the dummy.
  const std::uint32_t timers = frame.ComponentCount<Timer>();

  CommandCreateScarecrow create;
  create.createPos = {Whole(3), SimFixed{}, Whole(5)};
  create.playerRef = PlayerSlot::FromIndex(2);
  create.playerId = 77;
  create.teamFlag = TeamFlag::BlueTeam;
  create.teamIndex = 3;
  create.roleTypeEnum = RoleTypeEnum::Kestrovan;
  create.roleStandPositionEnum = RoleStandPositionEnum::Back;
  // The sender need not be the slot acted on: slot 1 asks for a dummy in slot 2, which has not
  // joined.
  match.Command(1, create);
  CommandCreateScarecrow outside = create;
  outside.playerRef = PlayerSlot::FromIndex(7);  // a valid slot, but not one of this match's four
  // Slot 3 sends this one in the same step, so the test also shows that a refused request does not
  // stop the valid one.
  match.Command(3, outside);
  match.Step();

  const EntityHandle dummy = RoleOf(frame, 2);
  ASSERT_FALSE(dummy.IsNone());
  EXPECT_TRUE(frame.HasComponent<DebugFlag>(dummy));
  EXPECT_EQ(Component<simfw::SimTransform>(frame, dummy).position, create.createPos);
  const RoleBase& role = Component<RoleBase>(frame, dummy);
  EXPECT_EQ(role.playerId, 77);
  EXPECT_EQ(role.teamIndex, 3);
  EXPECT_EQ(role.roleStandPositionEnum, RoleStandPositionEnum::Back);
  EXPECT_EQ(Component<QFSMAnimatorManager>(frame, dummy).currentState, QFSMAnimatorEnum::Idle);
  EXPECT_TRUE(RoleOf(frame, 7).IsNone());
  EXPECT_EQ(frame.ComponentCount<Timer>(), timers) << "a dummy gets no timers";

  // Destroying the kick-off taker's slot lets the ball go first; the entity stays.
  const EntityHandle taker = RoleOf(frame, 0);
  CommandDestoryScarecrow destroy;
  destroy.playerRef = PlayerSlot::FromIndex(0);
  match.Command(2, destroy);
  match.Step();
  GameManager& game = *GameManager::GetInstance(frame);
  EXPECT_TRUE(RoleOf(frame, 0).IsNone());
  // Destroying takes the role out of the GameManager's lookup while the entity lives on, so the
  // handle kept from before is needed to inspect it.
  EXPECT_TRUE(frame.Exists(taker));
  EXPECT_EQ(game.footballRight, -1);
  EXPECT_TRUE(game.canPickBall);
  EXPECT_FALSE(Component<RoleBase>(frame, taker).HasBall());
  EXPECT_TRUE(Component<simfw::SimBody>(frame, game.football).IsEnabled()) << "the ball is let go";
  ASSERT_EQ(match.EventsOf<EventFSMBallAnimator>().size(), 1U);
  EXPECT_EQ(match.EventsOf<EventFSMBallAnimator>()[0].state, 1);

  // A destroy for a slot without a role, or outside the match, changes nothing.
  const std::uint32_t entries = frame.ResolveDictionary(game.playerEntityRefDic).Count();
  // Slots 0, 1 and 3 each send one destroy command in the same step, so none takes the place of
  // another.
  CommandDestoryScarecrow none;
  none.playerRef = PlayerSlot::FromIndex(3);
  match.Command(0, none);
  CommandDestoryScarecrow far;
  // Raw 21 is index 20, beyond the four slots of this match.
  far.playerRef = PlayerSlot{21};
  match.Command(1, far);
  // A fuzzer's command: destroy (type 1) of slot raw INT_MIN, whose index once overflowed.
  const std::uint8_t lowest[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x80};
  // The bytes go straight into the next tick's input, past EncodeCommand, so the receiving side
  // has to cope with a slot that PlayerSlot::FromIndex was not used to make.
  simfw::SlotTickData& raw = match.Next().slots[3];
  std::copy(std::begin(lowest), std::end(lowest), raw.command);
  raw.commandBytes = sizeof lowest;
  match.Step();
  EXPECT_EQ(frame.ResolveDictionary(game.playerEntityRefDic).Count(), entries);
}

TEST(TimelineDataManager, CelebrationDrawReturnsOnlyTheKeysWithOneDrawEach) {
  // Both matches start from seed 42 and make the same calls in the same order, which keeps their
  // generators in step.
  MatchDriver match(Assets().database, 2, 42);
  MatchDriver twin(Assets().database, 2, 42);
  simfw::Frame& frame = match.Frame();
  const auto& timelines = *frame.GetSingleton<TimelineDataManager>();
  std::set<std::int32_t> seen;
  // Sixty even draws would miss one of three keys with a chance below one in a billion, and the
  // fixed seed makes each run give the same result.
  for (int i = 0; i < 60; ++i) {
    // A copy of the generator makes one draw, leaving the frame's own untouched; equal states
    // afterwards show that the choice used exactly one.
    simfw::SimRng expected = frame.Rng();
    expected.NextInt(0, 3);
    const auto key = timelines.GetPlayRoleTimelineRandomIndex(frame, RoleTypeEnum::Kestrovan);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(frame.Rng().s[0], expected.s[0]) << "one draw per choice";
    seen.insert(*key);
    EXPECT_EQ(twin.Frame().GetSingleton<TimelineDataManager>()->GetPlayRoleTimelineRandomIndex(
                  twin.Frame(), RoleTypeEnum::Kestrovan),
              key)
        << "same seed, same choices";
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{3, 7, 11}));
  EXPECT_EQ(timelines.GetRoleTimelineData(frame, RoleTypeEnum::Kestrovan, 7)->TotalLength, Whole(5));

  // A role type without celebrations yields no key and must not draw, or every later random choice
  // in the match would shift.
  const simfw::SimRng before = frame.Rng();
  EXPECT_FALSE(timelines.GetPlayRoleTimelineRandomIndex(frame, RoleTypeEnum::FootBall).has_value());
  EXPECT_EQ(frame.Rng().s[0], before.s[0]);
  EXPECT_EQ(timelines.GetRoleTimelineData(frame, RoleTypeEnum::Kestrovan, 4), nullptr);
}

TEST(GameMainSystem, PredictedTicksReportOnlyUnsyncedEvents) {
  MatchDriver match(Assets().database, 2);
  match.Join(0, JoinDataFor(0, 2));
  match.Step();
  // The predicted tick comes first and the verified one second, so the same quiet match shows both
  // cases.
  for (const bool verified : {false, true}) {
    match.Step(verified);
    EXPECT_EQ(match.EventsOf<EventFSMAnimator>().empty(), !verified) << "synced";
    const auto scores = match.EventsOf<EventScore>();
    // Both scores are reported on a tick without a goal, red first, whether the tick is predicted
    // or verified.
    ASSERT_EQ(scores.size(), 2U);
    EXPECT_EQ(scores[0].teamFlag, static_cast<int>(TeamFlag::RedTeam));
    EXPECT_EQ(scores[1].teamFlag, static_cast<int>(TeamFlag::BlueTeam));
    const auto holder = match.EventsOf<EventFootBallRight>();
    ASSERT_EQ(holder.size(), 1U);
    EXPECT_EQ(holder[0].playerId, 1000);
    EXPECT_EQ(holder[0].teamFlag, static_cast<int>(TeamFlag::RedTeam));
  }
}

// A free ball within reach of a role whose automatic pick-up is locked is sent straight away from
// it at the larger of its own speed times the elasticity (one half) and the role's top speed; a role
// that may pick it up, or one out of reach, leaves the ball's course alone.
TEST(GameMainSystem, FreeBallBouncesOffARoleThatMayNotPickItUp) {
  using Testing::Dec;
  // The ball comes at 2 and keeps half of that, 1. Against a top speed of 0 it leaves at 1;
  // against 3 the role's speed is larger and it leaves at 3.
  const struct {
    const char* name;
    bool locked;
    double gap;        // from the role along +X, the ball coming at 2 along -X; the reach is 0.25
    double roleSpeed;  // the role mover's top speed
    double away;       // the speed it leaves at along +X; 0 for no bounce
  } cases[] = {
      {"locked, in reach", true, 0.2, 0, 1},
      {"locked, the role faster than the ball", true, 0.2, 3, 3},
      {"locked, out of reach", true, 0.3, 0, 0},
      {"free to pick it up", false, 0.2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh match for each case keeps the ball's course and the role's flags from carrying over.
    Testing::RoleTestMatch match(3);
    match.Start();
    match.LooseBall();
    ASSERT_EQ(match.Game().footballRight, -1);
    match.Place(2, {Dec(10), {}, {}});
    match.Base(2).roleRuntimeData.autoPickBallEnabled = SimBool::From(!c.locked);
    match.Base(2).roleCanPickBall = SimBool{};  // nor does any state of the role take the ball
    match.Mover(2).maxSpeed = Dec(c.roleSpeed);
    match.Ball().position = {Dec(10 + c.gap), {}, {}};
    match.BallBody().velocity = {Dec(-2), {}, {}};
    match.Driver().Step();
    // The tick's physics step follows and damps the ball a little.
    const SimVector3 velocity = match.BallBody().velocity;
    // Without a bounce the ball still runs along -X at nearly 2; the bound of -1.9 leaves room for
    // the damping.
    if (c.away == 0) {
      EXPECT_LT(velocity.x, Dec(-1.9));
    } else {
      // Damping takes speed away and adds none, so the result lies within 97 to 100 percent of the
      // expected value, from 2.91 to 3 for the faster role.
      EXPECT_GT(velocity.x, Dec(c.away * 0.97));
      EXPECT_LE(velocity.x, Dec(c.away));
      // Role and ball lie on one line along X, so the direction away has no sideways part and z
      // stays exactly zero.
      EXPECT_EQ(velocity.z, SimFixed{});
    }
  }
}

TEST(CommandSystem, CommandsRoundTripThroughTheCommandChannel) {
  const auto definition = MakeGameDefinition(MatchData::SessionConfig(20), Assets().database);
  simfw::CommandRegistry& commands = definition->commands;
  CommandCreateScarecrow create;
  // Extreme values in the position, playerId and teamIndex need the full width and the sign of
  // their fields, so a narrowed field would not come back equal.
  create.createPos = {SimFixed::kMin, SimFixed{-1}, SimFixed::kMax};
  create.playerRef = PlayerSlot::FromIndex(kMaxPlayerSlots - 1);
  create.playerId = INT32_MIN;
  create.teamFlag = TeamFlag::BlueTeam;
  create.teamIndex = INT32_MAX;
  create.roleTypeEnum = RoleTypeEnum::Kestrovan;
  create.roleStandPositionEnum = RoleStandPositionEnum::Back;
  CommandDestoryScarecrow destroy;
  destroy.playerRef = PlayerSlot::FromIndex(kMaxPlayerSlots - 1);
  EXPECT_EQ(commands.TypeOf(create), 0) << "registered first";
  EXPECT_EQ(commands.TypeOf(destroy), 1) << "registered second";

  simfw::SlotTickData data;
  ASSERT_TRUE(Testing::EncodeCommand(*definition, create, data));
  // 16 bits ahead of the fields, three 64-bit coordinates and six 32-bit fields make 400 bits; the
  // added 7 rounds up to whole bytes, 50 here.
  EXPECT_EQ(data.commandBytes, (16 + 3 * 64 + 6 * 32 + 7) / 8);
  const auto* back = commands.Decode(0, data.Command())->As<CommandCreateScarecrow>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->createPos, create.createPos);
  EXPECT_EQ(back->playerRef, create.playerRef);
  EXPECT_EQ(back->playerId, create.playerId);
  EXPECT_EQ(back->teamFlag, create.teamFlag);
  EXPECT_EQ(back->teamIndex, create.teamIndex);
  EXPECT_EQ(back->roleTypeEnum, create.roleTypeEnum);
  EXPECT_EQ(back->roleStandPositionEnum, create.roleStandPositionEnum);

  ASSERT_TRUE(Testing::EncodeCommand(*definition, destroy, data));
  const auto* gone = commands.Decode(1, data.Command())->As<CommandDestoryScarecrow>();
  ASSERT_NE(gone, nullptr);
  // The last index, kMaxPlayerSlots - 1, is held as raw kMaxPlayerSlots, one above the index.
  EXPECT_EQ(gone->playerRef.raw, kMaxPlayerSlots);

  // Encoding accepts the value as it is; the check sits in decoding, which gives null for the
  // whole command.
  create.teamFlag = static_cast<TeamFlag>(3);
  ASSERT_TRUE(Testing::EncodeCommand(*definition, create, data));
  EXPECT_EQ(commands.Decode(0, data.Command()), nullptr) << "an unknown team is dropped";
}

TEST(RoleBase, AccessorsClampToTheirRanges) {
  RoleBase role{};
  // The run and tackle limits come from the role's own runtime data, so they are set before the
  // accessors are used; the cooldown's cap of ten needs no such field.
  role.roleRuntimeData.runMaxPower = Whole(6);
  role.roleRuntimeData.tacklesMaxPower = Whole(3);
  struct Case {
    SimFixed value, run, tackles, call;
  };
  // The value 7 shows the three limits apart: running stops at 6, tackling at 3, and the cooldown
  // keeps 7.
  const Case cases[] = {
      {Whole(-1), SimFixed{}, SimFixed{}, SimFixed{}}, {Whole(2), Whole(2), Whole(2), Whole(2)},
      {Whole(7), Whole(6), Whole(3), Whole(7)},        {Whole(11), Whole(6), Whole(3), Whole(10)},
      {SimFixed::kMax, Whole(6), Whole(3), Whole(10)},
  };
  // Each value goes in through the setter and out through the getter, so the test holds whichever
  // of the two clamps.
  for (const Case& c : cases) {
    role._runPower(c.value);
    role._tacklesPower(c.value);
    role._giveMeBallCDTime(c.value);
    EXPECT_EQ(role._runPower(), c.run) << c.value.raw;
    EXPECT_EQ(role._tacklesPower(), c.tackles) << c.value.raw;
    EXPECT_EQ(role._giveMeBallCDTime(), c.call) << c.value.raw;
  }
}

}  // namespace
}  // namespace Sim

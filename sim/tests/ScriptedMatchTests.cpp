#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"

#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/PenaltyZone.h"
#include "sim/match/RoleBase.h"
#include "sim/testing/MatchHarness.h"
#include "sim/tests/MatchTestData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Assets;
using Testing::Dec;
using Testing::MatchDriver;
using Testing::Whole;

// Steps until `done` holds after a tick, at most `limit` ticks; false when the limit ran out.
template <class Done>
bool StepUntil(MatchDriver& match, int limit, Done done) {
  for (int tick = 0; tick < limit; ++tick) {
    match.Step();
    if (done()) return true;
  }
  return false;
}

// Red (slot 0, playerId 1000) and blue (slot 1, 1001) join and play is started by red's kick-off
// taker; the game manager then, or nullptr when play does not start.
GameManager* KickOffOneOnOne(MatchDriver& match) {
  for (int slot = 0; slot < 2; ++slot) match.Join(slot, Bots::JoinDataForTeams(slot, 1));
  GameManager* game = nullptr;
  const bool started = StepUntil(match, 400, [&] {
    game = match.Frame().GetSingleton<GameManager>();
    return game != nullptr && game->openBall;
  });
  return started ? game : nullptr;
}

// 1 v 1: red's kick-off taker (slot 0) keeps the ball (nobody to pass to) and dribbles it round the
// blue penalty area, which no holder may enter, and along the goal line into the blue goal; blue's
// role (slot 1) stands still.
TEST(GameManager, ADribbleIntoTheGoalScoresIsCelebratedAndTheConcedingSideKicksOff) {
  MatchDriver match(Assets().database, 2);
  simfw::Frame& frame = match.Frame();
  GameManager* game = KickOffOneOnOne(match);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->footballRight, 0);

  const SimVector3 route[] = {{Dec(10.5), {}, Whole(20)}, {Dec(10.5), {}, Dec(30.5)}, {SimFixed{}, {}, Dec(30.5)}};
  std::size_t leg = 0;
  std::vector<EventComeInGoal> goals;
  std::vector<EventAssist> assists;
  std::vector<EventGoalBirdTimeline> birds;
  const bool scored = StepUntil(match, 1500, [&] {
    goals = match.EventsOf<EventComeInGoal>();
    assists = match.EventsOf<EventAssist>();
    birds = match.EventsOf<EventGoalBirdTimeline>();
    Input input{};
    input.MoveDir = Bots::StickToward(frame, 0, route[leg], Dec(0.3));
    if (input.MoveDir == SimVector2{} && leg + 1 < std::size(route)) {
      ++leg;
      input.MoveDir = Bots::StickToward(frame, 0, route[leg], Dec(0.3));
    }
    match.SetInput(0, input);
    return !goals.empty();
  });
  ASSERT_TRUE(scored) << "stopped on leg " << leg;
  EXPECT_EQ(leg, 2U);
  EXPECT_EQ(goals[0].teamFlag, static_cast<int>(TeamFlag::RedTeam));
  EXPECT_EQ(goals[0].playerId, 1000);
  EXPECT_TRUE(assists.empty()) << "a solo goal has no assist";
  ASSERT_EQ(birds.size(), 1U);
  EXPECT_EQ(birds[0].playerId, 1000);
  EXPECT_EQ(game->redScore, 1);
  EXPECT_EQ(game->blueScore, 0);
  EXPECT_FALSE(game->openBall);
  match.SetInput(0, {});

  // The scorer's celebration, then the reset with blue's number 1 on its kick-off spot, then play.
  std::vector<EventRoleTimeline> celebrations;
  bool reset = false;
  ASSERT_TRUE(StepUntil(match, 900, [&] {
    for (const auto& event : match.EventsOf<EventRoleTimeline>()) celebrations.push_back(event);
    reset = reset || !match.EventsOf<EventResetOpenBall>().empty();
    return static_cast<bool>(game->openBall);
  }));
  ASSERT_EQ(celebrations.size(), 1U);
  EXPECT_EQ(celebrations[0].playerId, 1000);
  EXPECT_FALSE(celebrations[0].og);
  EXPECT_TRUE(reset);
  EXPECT_EQ(game->openBallTeamFlag, TeamFlag::BlueTeam);
  EXPECT_EQ(game->footballRight, 1);
  EXPECT_EQ(game->redScore, 1);
}

// 1 v 1 played by scripted players who look at the last frame before each tick: red (slot 0)
// dribbles and passes to blue (slot 1), who traps; red slide-tackles blue and takes the ball; blue
// gets up and steals it back, dribbles to the red area and scores.
class TwoPlayerStory {
 public:
  enum class Phase { Dribble, Pass, Trap, Tackle, Recover, Steal, Approach, Shoot, Scored };
  static constexpr int kRed = 0;
  static constexpr int kBlue = 1;

  TwoPlayerStory() { (void)KickOffOneOnOne(match); }

  GameManager* Game() { return frame.GetSingleton<GameManager>(); }
  SimVector3 At(int slot) { return match.Frame().GetComponent<simfw::SimTransform>(Role(slot))->position; }
  SimVector3 BallAt() { return frame.GetComponent<simfw::SimTransform>(Game()->football)->position; }
  SimVector3 BallVelocity() { return frame.GetComponent<simfw::SimBody>(Game()->football)->velocity; }
  EntityHandle Role(int slot) { return Game()->GetPlayer(frame, slot); }
  QFSMAnimatorEnum State(int slot) { return QFSMAnimatorManager::GetInstance(frame, Role(slot))->currentState; }
  SimFixed Distance(const SimVector3& a, const SimVector3& b) {
    SimVector3 d = a - b;
    d.y = SimFixed{};
    return d.Magnitude();
  }
  // The stick (or aim) of `slot` toward a point.
  SimVector2 Toward(int slot, const SimVector3& point) {
    return Bots::StickToward(frame, slot, point, Dec(0.2));
  }

  // Moves on past every phase whose goal the last frame shows reached.
  void Advance() {
    const int holder = Game()->footballRight;
    const auto near = [&](int slot, const SimVector3& point) { return Distance(At(slot), point) <= Dec(0.2); };
    for (Phase before = Phase::Scored; before != phase;) {
      before = phase;
      switch (phase) {
        case Phase::Dribble:
          if (near(kRed, kPassSpot)) phase = Phase::Pass;
          break;
        case Phase::Pass:
          if (holder != kRed) {
            passSpeed = BallVelocity().Magnitude();
            phase = Phase::Trap;
          }
          break;
        case Phase::Trap:
          if (holder == kBlue) phase = Phase::Tackle;
          break;
        case Phase::Tackle:
          if (holder != kBlue) phase = Phase::Recover;
          break;
        case Phase::Recover:  // red takes the ball the tackle won; blue gets up
          if (holder == kRed && State(kBlue) == QFSMAnimatorEnum::Idle) phase = Phase::Steal;
          break;
        case Phase::Steal:
          if (holder == kBlue) phase = Phase::Approach;
          break;
        case Phase::Approach:
          if (holder == kBlue && near(kBlue, kShotSpot)) phase = Phase::Shoot;
          break;
        case Phase::Shoot:
        case Phase::Scored:
          break;
      }
    }
  }

  // This tick's inputs for the current phase.
  void Play() {
    Advance();
    Input red{};
    Input blue{};
    const int holder = Game()->footballRight;
    switch (phase) {
      case Phase::Dribble:
        red.MoveDir = Toward(kRed, kPassSpot);
        break;
      case Phase::Pass:
        red.shootBall = kOn;
        red.ShootDir = Toward(kRed, At(kBlue));
        red.shootScale = SimFixed::kHalf;
        break;
      case Phase::Trap:
        // In the trap's reach only: a little farther the kick would be a knock-on.
        blue.kickDown = SimBool::From(Distance(At(kBlue), BallAt()) < Dec(1.1));
        break;
      case Phase::Tackle:
        red.Run = kOn;
        red.MoveDir = Toward(kRed, At(kBlue));
        if (Distance(At(kRed), At(kBlue)) < Dec(2)) {
          red.shootBall = kOn;
          red.ShootDir = Toward(kRed, BallAt());
        }
        break;
      case Phase::Recover:
        red.Run = SimBool::From(holder != kRed);
        if (holder != kRed) red.MoveDir = Toward(kRed, BallAt());
        break;
      case Phase::Steal:
        blue.MoveDir = Toward(kBlue, BallAt());
        blue.kickDown = SimBool::From(Distance(At(kBlue), BallAt()) < Dec(1.3));
        break;
      case Phase::Approach:
        if (holder == kBlue) {
          blue.MoveDir = Toward(kBlue, kShotSpot);
        } else {  // after the steal's poke
          blue.Run = kOn;
          blue.MoveDir = Toward(kBlue, BallAt());
        }
        break;
      case Phase::Shoot:  // a standing shot, once the dribble has stopped
        blue.shootBall = SimBool::From(holder == kBlue && State(kBlue) == QFSMAnimatorEnum::Idle);
        blue.ShootDir = Toward(kBlue, kRedGoal);
        blue.shootScale = SimFixed::kOne;
        break;
      case Phase::Scored:
        break;
    }
    match.SetInput(kRed, red);
    match.SetInput(kBlue, blue);
  }

  // Plays until the goal or `limit` ticks, noting each role's states and the tackle successes.
  void Run(int limit) {
    for (int tick = 0; tick < limit && phase != Phase::Scored; ++tick) {
      Play();
      match.Step();
      // Every state entered, also those left within the tick.
      for (const auto& event : match.EventsOf<EventFSMAnimator>()) {
        auto& seen = states[event.playerRef.Index()];
        const auto state = static_cast<QFSMAnimatorEnum>(event.state);
        if (seen.empty() || seen.back() != state) seen.push_back(state);
      }
      for (const auto& event : match.EventsOf<EventTacklesSuccess>()) successes.push_back(event.playerId);
      const auto goals = match.EventsOf<EventComeInGoal>();
      if (!goals.empty()) {
        goal = goals[0];
        phase = Phase::Scored;
      }
    }
  }
  bool Visited(int slot, std::initializer_list<QFSMAnimatorEnum> path) {

    auto at = states[slot].begin();
    for (const QFSMAnimatorEnum state : path) {
      at = std::find(at, states[slot].end(), state);
      if (at == states[slot].end()) return false;
    }
    return true;
  }

  static constexpr SimBool kOn = SimBool::From(true);
  const SimVector3 kPassSpot{Whole(-3), {}, Whole(2)};
  const SimVector3 kShotSpot{SimFixed{}, {}, Whole(-12)};
  const SimVector3 kRedGoal{SimFixed{}, {}, Whole(-30)};

  MatchDriver match{Assets().database, 2};
  simfw::Frame& frame = match.Frame();
  Phase phase = Phase::Dribble;
  SimFixed passSpeed;
  std::vector<QFSMAnimatorEnum> states[2];
  std::vector<int> successes;
  std::optional<EventComeInGoal> goal;
};

TEST(ActionSystem, TwoScriptedPlayersDribblePassTrapTackleStealAndScore) {
  TwoPlayerStory story;
  ASSERT_TRUE(story.Game()->openBall);
  story.Run(3000);
  ASSERT_EQ(story.phase, TwoPlayerStory::Phase::Scored) << "stuck in phase " << static_cast<int>(story.phase);
  using S = QFSMAnimatorEnum;
  // Red passes from the dribble, slides in and takes the ball cleanly, and is robbed.
  EXPECT_TRUE(story.Visited(TwoPlayerStory::kRed, {S::HoldBallWalk, S::OnePassBallReady, S::TacklesOnStart,
                                                   S::TacklesOnStay, S::Idle, S::BeGrabBall}));
  // Blue traps, falls and gets up, steals and chases the poked ball, dribbles and shoots standing.
  EXPECT_TRUE(story.Visited(TwoPlayerStory::kBlue, {S::ControlBall, S::BeTacklesOnStart, S::BeTacklesOnStay,
                                                    S::BeTacklesOnExit, S::GrabBallReady, S::GrabBall,
                                                    S::PickBallRun, S::HoldBallWalk, S::Idle, S::ShootBallReady,
                                                    S::ShootBallForward}));
  // The pass left at half the shot speed (above the floor).
  const RoleRuntimeData& red = RoleBase::GetInstance(story.frame, story.Role(0))->roleRuntimeData;
  EXPECT_LT(SimFixed::Abs(story.passSpeed - red.shootPower / 2), Dec(0.01));
  EXPECT_EQ(story.successes, (std::vector<int>{1000, 1001})) << "red's tackle, then blue's steal";
  ASSERT_TRUE(story.goal.has_value());
  EXPECT_EQ(story.goal->teamFlag, static_cast<int>(TeamFlag::BlueTeam));
  EXPECT_EQ(story.goal->playerId, 1001);
  EXPECT_EQ(story.Game()->blueScore, 1);
  EXPECT_EQ(story.Game()->redScore, 0);
}

// 1 v 1: red's kick-off taker dribbles up, shoots the ball softly into the blue penalty area and
// runs in after it; it may stay 10 s before it is put out on the area's eject spot.
TEST(PenaltyZone, ALooseBallLetsAChaserInUntilItsStayRunsOut) {
  MatchDriver match(Assets().database, 2);
  simfw::Frame& frame = match.Frame();
  GameManager* game = KickOffOneOnOne(match);
  ASSERT_NE(game, nullptr);
  const auto position = [&](EntityHandle entity) { return frame.GetComponent<simfw::SimTransform>(entity)->position; };
  const EntityHandle red = game->GetPlayer(frame, 0);
  auto& zone = *frame.GetComponent<PenaltyZone>(game->penaltyZoneEntityRef.blueZone);
  const auto& blocker = *frame.GetComponent<simfw::SimCollider>(zone.colliderEntityRef);
  const auto inZone = [&] { return frame.ResolveList(zone.inZoneRoleList).Contains(red); };

  const SimVector3 shotSpot{SimFixed{}, {}, Whole(8)};
  ASSERT_TRUE(StepUntil(match, 300, [&] {
    Input input{};
    input.MoveDir = Bots::StickToward(frame, 0, shotSpot, Dec(0.3));
    match.SetInput(0, input);
    return input.MoveDir == SimVector2{};
  }));
  // A standing shot at the lowest power (shootScale 0) stops in the area.
  ASSERT_TRUE(StepUntil(match, 200, [&] {
    Input input{};
    input.shootBall = SimBool::From(game->footballRight == 0);
    input.ShootDir = {SimFixed{}, SimFixed::kOne};
    match.SetInput(0, input);
    return game->footballRight == -1;
  }));
  match.SetInput(0, {});
  ASSERT_TRUE(StepUntil(match, 300, [&] { return !blocker.IsEnabled(); })) << "the loose ball opens the area";
  EXPECT_FALSE(inZone());

  // Red sprints after the ball into the area; once inside it stands and the stay counts down.
  std::vector<std::int64_t> shown;
  ASSERT_TRUE(StepUntil(match, 300, [&] {
    Input input{};
    input.Run = SimBool::From(true);
    input.MoveDir = Bots::StickToward(frame, 0, position(game->football), Dec(0.3));
    match.SetInput(0, input);
    return inZone();
  }));
  match.SetInput(0, {});
  int ticks = 0;
  ASSERT_TRUE(StepUntil(match, 400, [&] {
    ++ticks;
    for (const auto& event : match.EventsOf<EventShowPenaltyZoneTimeOut>()) {
      EXPECT_EQ(event.playerRef, PlayerSlot::FromIndex(0));
      shown.push_back(SimFixed::Round(event.time).raw >> 16);
    }
    return !inZone();
  }));
  EXPECT_EQ(shown, (std::vector<std::int64_t>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(ticks, 301) << "put out at the first tick at or after 10 s inside";
  const SimVector3 eject = position(zone.outPosEntityRef);
  EXPECT_EQ(position(red).x, eject.x);
  EXPECT_EQ(position(red).z, eject.z);
}

}  // namespace
}  // namespace Sim

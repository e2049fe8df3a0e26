/*
 * Checks how a tick's input becomes a role's intents, by running ticks of a two-player match and
 * reading back the intents, machine states and raised events. Pitch prepares the match, Send gives
 * one slot an input and steps one tick, and SetFlags turns the resulting intents into text that a
 * table of cases can state. Most tests build a new Pitch per case so that nothing carries over;
 * the call button test keeps one on purpose, since it is about changes between ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/PlayerState.h"
#include "sim/systems/ActionSystem.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Custom::System::ActionSystem;
using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

constexpr SimBool kOn = SimBool::From(true);

// The action and call intents that are set, in one line ("" for none).
std::string SetFlags(const PlayerState& s) {
  // The names are joined in the order of this table, which is alphabetical, so the expected
  // strings in the tests must list them in that order too.
  std::string flags;
  const std::pair<SimBool, const char*> all[] = {
      {s.bigTripBall, "bigTripBall"}, {s.controlBall, "controlBall"}, {s.giveMeBall, "giveMeBall"},
      {s.grabBall, "grabBall"},       {s.onePassBall, "onePassBall"}, {s.oneTripBall, "oneTripBall"},
      {s.shootBall, "shootBall"},     {s.tackles, "tackles"},         {s.tripBall, "tripBall"}};
  for (const auto& [set, name] : all) {
    if (set) flags += flags.empty() ? name : std::string(" ") + name;
  }
  return flags;
}

// Leaves giveMeBall out, so where that flag shows up after the tick, the tick has set it.
void SetEveryAction(PlayerState& s) {
  for (SimBool* flag : {&s.bigTripBall, &s.controlBall, &s.grabBall, &s.onePassBall, &s.oneTripBall,
                        &s.shootBall, &s.tackles, &s.tripBall}) {
    *flag = kOn;
  }
}

// Two roles in play: slot 0 (red) holds the ball, slot 1 (blue) stands at the origin facing +Z.
// Both machines stand still (None) unless a test says otherwise, so only the mapping acts.
struct Pitch {
  Pitch() {
    match.Start();
    // The mapping does nothing while openBall is off, as the kick-off test shows, so it is
    // switched on for the other tests.
    match.Game().openBall = kOn;
    match.Place(1, {});
    for (int slot : {0, 1}) match.Machine(slot).currentState = S::None;
  }
  PlayerState& Intents(int slot) { return match.Intents(slot); }
  // The slot keeps this input for later ticks until it is sent another one, and the other slot's
  // last input is stepped along with it.
  void Send(int slot, const Input& input, bool verified = true) {
    match.Driver().SetInput(slot, input);
    match.Driver().Step(verified);
  }
  // The loose ball at `distance` in front of slot 1.
  void LooseBallAhead(double distance) {
    match.LooseBall();
    match.Ball().position = {SimFixed{}, Dec(0.11), Dec(distance)};
  }
  // Red's holder `distance` in front of slot 1, facing it, the ball at its foot.
  void HolderAhead(double distance) {
    match.Place(0, {SimFixed{}, SimFixed{}, Dec(distance)}, Dec(180));
    match.Base(0).ToBindBall(match.Frame());
  }
  // The events of class E the last tick raised for a slot.
  template <class E>
  std::vector<E> EventsFor(int slot) {
    std::vector<E> found;
    for (const E& e : match.Driver().EventsOf<E>()) {
      if (e.playerRef == PlayerSlot::FromIndex(slot)) found.push_back(e);
    }
    return found;
  }

  RoleTestMatch match{2};
};

// The first four are plain flags for the tick. GiveMeBall is a button built from its held state,
// because the mapping treats its press, hold and release differently.
Input Buttons(bool shoot, bool trip, bool pass, bool kickDown, bool giveMe = false) {
  Input input{};
  input.shootBall = SimBool::From(shoot);
  input.tripBall = SimBool::From(trip);
  input.passBall = SimBool::From(pass);
  input.kickDown = SimBool::From(kickDown);
  input.GiveMeBall = simfw::SimButton::FromHeld(giveMe);
  return input;
}

// The distances pick out three ranges for a loose ball. At 1.0 a kick traps it and a pass does
// nothing, at 1.5 a kick knocks it on and a pass is a one-touch, and at 3 a kick finds nothing.
// The limits themselves are not pinned, only that they fall between these values.
TEST(ActionSystem, ButtonsMapToOneActionByPossessionAndReach) {
  enum class Setup { Holder, Loose, EnemyHolds };
  struct Case {
    const char* name;
    Setup setup;
    double distance;  // of the ball (Loose) or the holder (EnemyHolds) ahead of slot 1
    Input buttons;
    const char* flags;
  };
  const Case cases[] = {
      {"holder shoots", Setup::Holder, 0, Buttons(true, false, false, false), "bigTripBall shootBall"},
      {"holder: trip beats shoot", Setup::Holder, 0, Buttons(true, true, false, false), "tripBall"},
      {"holder: kick and pass do nothing", Setup::Holder, 0, Buttons(false, false, true, true), "bigTripBall"},
      {"holder's call cancels the shot", Setup::Holder, 0, Buttons(true, false, false, false, true),
       "bigTripBall giveMeBall"},
      {"shoot without the ball tackles", Setup::Loose, 3, Buttons(true, false, false, false), "bigTripBall tackles"},
      {"one-touch pass in reach", Setup::Loose, 1.5, Buttons(false, false, true, false), "bigTripBall onePassBall"},
      {"one-touch pass beats the tackle", Setup::Loose, 1.5, Buttons(true, false, true, false),
       "bigTripBall onePassBall"},
      {"pass too close for a one-touch", Setup::Loose, 1.0, Buttons(false, false, true, false), "bigTripBall"},
      {"kick traps a loose ball at the foot", Setup::Loose, 1.0, Buttons(false, false, false, true),
       "bigTripBall controlBall"},
      {"kick knocks on a loose ball beyond", Setup::Loose, 1.5, Buttons(false, false, false, true),
       "bigTripBall oneTripBall"},
      {"kick out of reach", Setup::Loose, 3, Buttons(false, false, false, true), "bigTripBall"},
      {"kick steals from an opponent", Setup::EnemyHolds, 1.0, Buttons(false, false, false, true),
       "bigTripBall grabBall"},
      {"shoot near an opponent's ball tackles", Setup::EnemyHolds, 1.0, Buttons(true, false, false, false),
       "bigTripBall tackles"},
      {"call cancels the knock-on", Setup::Loose, 1.5, Buttons(false, false, false, true, true),
       "bigTripBall giveMeBall"},
  };
  for (const Case& c : cases) {
    Pitch p;
    // Slot 0 has the ball from the start of the match, so it plays the holder; in the other setups
    // slot 1 acts on a ball that it does not have.
    const int slot = c.setup == Setup::Holder ? 0 : 1;
    if (c.setup == Setup::Loose) p.LooseBallAhead(c.distance);
    if (c.setup == Setup::EnemyHolds) p.HolderAhead(c.distance);
    // Starting with the actions set shows what the tick clears as well as what it sets. The old
    // bigTripBall survives in every case but the one that presses trip, which is why it appears in
    // the other expected strings.
    SetEveryAction(p.Intents(slot));
    p.Send(slot, c.buttons);
    EXPECT_EQ(SetFlags(p.Intents(slot)), c.flags) << c.name;
  }
}

TEST(ActionSystem, DirectionsAreMirroredByTeamAndHalf) {
  struct Case {
    TeamFlag team;
    bool secondHalf;
    SimFixed sign;  // of the pitch direction for a stick along +X / +Y
  };
  const SimFixed plus = SimFixed::kOne;
  const SimFixed minus = -SimFixed::kOne;
  // Red keeps the stick's direction in the first half and blue has it reversed, and the second
  // half swaps the two. A role without a team is treated like blue in the first half. For blue
  // then, a stick of (0.25, -0.5) becomes (-0.25, 0, 0.5): the stick's Y ends up on the pitch's Z.
  const Case cases[] = {{TeamFlag::RedTeam, false, plus},
                        {TeamFlag::BlueTeam, false, minus},
                        {TeamFlag::None, false, minus},
                        {TeamFlag::RedTeam, true, minus},
                        {TeamFlag::BlueTeam, true, plus}};
  for (const Case& c : cases) {
    // The direction helpers need only the match state and a team, so a bare GameManager will do
    // and no match is started.
    GameManager game{};
    game.halfOver = SimBool::From(c.secondHalf);
    const std::string name = std::to_string(static_cast<int>(c.team)) + (c.secondHalf ? " second" : " first");
    EXPECT_EQ(ActionSystem::GetMoveDir(game, c.team, {plus, SimFixed{}}), (SimVector3{c.sign, {}, {}})) << name;
    // A move keeps its length; a shot comes out at unit length.
    EXPECT_EQ(ActionSystem::GetMoveDir(game, c.team, {Dec(0.25), Dec(-0.5)}),
              (SimVector3{Dec(0.25) * c.sign, {}, Dec(-0.5) * c.sign}))
        << name;
    const SimVector3 shot = ActionSystem::GetShootDir(game, c.team, {SimFixed{}, Dec(2)});
    // The stick is given length 2 to show the scaling down to 1. The result is compared within a
    // tolerance, since bringing a vector to unit length in fixed point may round, while the moves
    // above are compared exactly.
    EXPECT_LT(SimVector3::Distance(shot, {SimFixed{}, SimFixed{}, c.sign}), Dec(0.001)) << name;
  }
  // Through the mapping: blue's stick to the right moves it toward -X in the first half.
  Pitch p;
  Input right{};
  right.MoveDir = {plus, SimFixed{}};
  p.Send(1, right);
  EXPECT_EQ(p.Intents(1).moveDir, (SimVector3{minus, {}, {}}));
}

TEST(ActionSystem, NothingChangesWhileTheKickOffIsPending) {
  Pitch p;
  p.match.Game().openBall = SimBool{};
  // Idle and not None, because an Idle machine does leave that state for Run when the run intent
  // is set. Staying Idle under this input therefore shows that the machine was held back.
  p.match.Machine(1).currentState = S::Idle;
  const SimVector3 before = p.match.Transform(p.match.Role(1)).position;
  Input busy = Buttons(true, false, true, false, true);
  busy.Run = kOn;
  busy.MoveDir = {SimFixed::kOne, SimFixed{}};
  for (int tick = 0; tick < 5; ++tick) {
    p.Send(0, busy);
    p.Send(1, busy);
    // The hints count as well: in open play each role gets both of these events on a tick, so even
    // one that says "hide" would fail here.
    EXPECT_TRUE(p.match.Driver().EventsOf<EventShowOnePassBallLine>().empty());
    EXPECT_TRUE(p.match.Driver().EventsOf<EventShowTripOrTrackBallButton>().empty());
  }
  for (int slot : {0, 1}) {
    EXPECT_EQ(SetFlags(p.Intents(slot)), "") << slot;
    EXPECT_FALSE(p.Intents(slot).run) << slot;
    EXPECT_EQ(p.Intents(slot).moveDir, SimVector3{}) << slot;
  }
  EXPECT_EQ(p.match.Machine(1).currentState, S::Idle);
  EXPECT_EQ(p.match.Transform(p.match.Role(1)).position, before);
}

TEST(ActionSystem, ShotDirectionScaleAndCountFollowTheAction) {
  enum class Setup { Holder, BallFar, BallInPassReach };
  struct Case {
    const char* name;
    Setup setup;
    Input buttons;
    bool verified;
    SimVector3 dir;
    double scale;
    int counted;  // EventShootCount of the tick
  };
  const SimFixed one = SimFixed::kOne;
  // Stick directions have no height, so no input can produce this upward vector. Finding it after
  // the tick proves that the aim was left alone.
  const SimVector3 kept{SimFixed{}, one, SimFixed{}};  // the direction before the tick
  const Case cases[] = {
      // Red's shot along its stick (0, 1) goes +Z; blue's (1, 0) goes -X.
      {"holder's shot", Setup::Holder, Buttons(true, false, false, false), true, {{}, {}, one}, 0.5, 1},
      {"predicted shot is not counted", Setup::Holder, Buttons(true, false, false, false), false, {{}, {}, one}, 0.5, 0},
      {"call with the shot keeps its aim", Setup::Holder, Buttons(true, false, false, false, true), true,
       {{}, {}, one}, 0.5, 1},
      {"tackle aims but keeps the scale", Setup::BallFar, Buttons(true, false, false, false), true, {-one, {}, {}},
       0.25, 0},
      {"one-touch pass scales but keeps the aim", Setup::BallInPassReach, Buttons(false, false, true, false), true,
       kept, 0.5, 0},
  };
  for (const Case& c : cases) {
    Pitch p;
    const int slot = c.setup == Setup::Holder ? 0 : 1;
    // This takes the ball from slot 0 in the Holder setup too, which is why the next lines make
    // that slot pick it up and bind it again.
    p.LooseBallAhead(c.setup == Setup::BallInPassReach ? 1.5 : 3);
    if (c.setup == Setup::Holder) {
      p.match.Base(0).PickBall(p.match.Frame(), true);
      p.match.Base(0).BindBall(p.match.Frame(), true);
    }
    p.Intents(slot).shootDir = kept;
    // Differs from the 0.5 sent below, so the scale read afterwards tells whether the tick took
    // the input's value or kept the old one.
    p.Intents(slot).shootScale = Dec(0.25);
    Input input = c.buttons;
    input.ShootDir = slot == 0 ? SimVector2{SimFixed{}, one} : SimVector2{one, SimFixed{}};
    input.shootScale = Dec(0.5);
    p.Send(slot, input, c.verified);
    EXPECT_LT(SimVector3::Distance(p.Intents(slot).shootDir, c.dir), Dec(0.001)) << c.name;
    EXPECT_EQ(p.Intents(slot).shootScale, Dec(c.scale)) << c.name;
    const auto counts = p.match.Driver().EventsOf<EventShootCount>();
    // Must be an assertion that stops the test, since counts[0] is read next and does not exist in
    // an empty list.
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.counted)) << c.name;
    if (c.counted == 1) {
      EXPECT_EQ(counts[0].playerId, p.match.Base(0).playerId) << c.name;
    }
  }
}

TEST(ActionSystem, TheCallButtonActsOnPressAndRelease) {
  struct Tick {
    bool held, shoot;
    const char* flags;
  };
  // A held call keeps giveMeBall and no longer cancels other actions; the release clears it.
  const Tick ticks[] = {{true, true, "giveMeBall"},
                        {true, true, "giveMeBall tackles"},
                        {true, false, "giveMeBall"},
                        {false, true, "tackles"},
                        {false, false, ""}};
  // One pitch serves the whole sequence, because the call button's meaning depends on the tick
  // before. The first tick is the press and cancels the shoot button's tackle; the second has the
  // same buttons but is only a hold, so the tackle goes through. The order of the rows therefore
  // matters.
  Pitch p;
  // At 3 the ball is too far to play, so shoot can only mean a tackle and the flags depend on the
  // call button alone.
  p.LooseBallAhead(3);
  for (const Tick& t : ticks) {
    p.Send(1, Buttons(t.shoot, false, false, false, t.held));
    EXPECT_EQ(SetFlags(p.Intents(1)), t.flags) << t.flags;
  }
}

TEST(ActionSystem, HintsTellEachRoleWhichButtonsApply) {
  struct Case {
    const char* name;
    S state;    // of slot 1
    bool pass;  // slot 1 presses pass with the loose ball in one-touch reach
    bool line, tripButton;
  };
  const Case cases[] = {{"standing", S::None, false, false, false},
                        {"one-touch in reach", S::None, true, true, false},
                        {"knocking on", S::TripBall, false, false, true}};
  for (const Case& c : cases) {
    Pitch p;
    p.LooseBallAhead(1.5);
    p.match.Machine(1).currentState = c.state;
    p.Send(1, Buttons(false, false, c.pass, false));
    const auto lines = p.EventsFor<EventShowOnePassBallLine>(1);
    const auto buttons = p.EventsFor<EventShowTripOrTrackBallButton>(1);
    // One event is expected even when the hint is off, since the off state is sent with a false
    // value and not by leaving the event out.
    ASSERT_EQ(lines.size(), 1U) << c.name;
    ASSERT_EQ(buttons.size(), 1U) << c.name;
    EXPECT_EQ(static_cast<bool>(lines[0].show), c.line) << c.name;
    EXPECT_EQ(static_cast<bool>(buttons[0].showTripBallButton), c.tripButton) << c.name;
  }
  // The holder always sees the knock-on button and never the one-touch line, whatever it presses.
  Pitch p;
  p.Send(0, Buttons(false, false, true, false));
  ASSERT_EQ(p.EventsFor<EventShowOnePassBallLine>(0).size(), 1U);
  EXPECT_FALSE(p.EventsFor<EventShowOnePassBallLine>(0)[0].show);
  ASSERT_EQ(p.EventsFor<EventShowTripOrTrackBallButton>(0).size(), 1U);
  EXPECT_TRUE(p.EventsFor<EventShowTripOrTrackBallButton>(0)[0].showTripBallButton);
}

TEST(ActionSystem, ALostBallDropsOnlyThePossessionFlag) {
  for (const int newHolder : {1, -1}) {
    Pitch p;
    GameManager& game = p.match.Game();
    // Read before the possession changes, to show later that losing the ball does not disturb its
    // movement.
    const SimVector3 velocity = p.match.BallBody().velocity;
    // Only the match's record of the holder is changed, once to the other slot and once to -1,
    // which is no slot. Slot 0's own data still says that it has the ball, so the tick has to
    // notice the difference.
    game.footballRight = newHolder;
    // Mapped after the drop: shoot without the ball is a tackle.
    p.Send(0, Buttons(true, false, false, false));
    const RoleRuntimeData& data = p.match.Base(0).roleRuntimeData;
    EXPECT_FALSE(data.football) << newHolder;
    EXPECT_TRUE(data.bindBall) << newHolder;
    EXPECT_EQ(p.match.BallBody().velocity, velocity) << newHolder;
    // The possession flag is dropped before the buttons are mapped: had the role still counted as
    // the holder, shoot would have given shootBall.
    EXPECT_EQ(SetFlags(p.Intents(0)), "tackles") << newHolder;
  }
}

// An empty input normally clears a run intent set beforehand. With DebugFlag the intent stays, and
// the machine goes from Idle to Run within the same tick, so the flag holds back the mapping but
// not the machine's step. The second case is the same role without the flag: its run is cleared
// and it stays Idle.
TEST(ActionSystem, ADummyRoleKeepsItsIntentsAndStillSteps) {
  struct Case {
    bool dummy;
    bool run;
    S state;
  };
  for (const Case& c : {Case{true, true, S::Run}, Case{false, false, S::Idle}}) {
    Pitch p;
    if (c.dummy) p.match.Frame().AddComponent(p.match.Role(1), DebugFlag{});
    p.match.Machine(1).currentState = S::Idle;
    p.Intents(1).run = kOn;
    p.Send(1, Input{});
    EXPECT_EQ(static_cast<bool>(p.Intents(1).run), c.run) << c.dummy;
    EXPECT_EQ(p.match.Machine(1).currentState, c.state) << c.dummy;
  }
}

}  // namespace
}  // namespace Sim

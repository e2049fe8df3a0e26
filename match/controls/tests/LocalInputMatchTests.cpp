// Pointer -> pad or button -> fight panel -> LocalInput -> relay -> simulation: the input record
// each pointer sequence gives, on the tick polled right after it, through a real headless match
// (this client has slot 0 of a one-a-side match; the other session sends no input).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <map>
#include <set>

#include "match/controls/LocalInput.h"
#include "match/controls/tests/ControlsFixture.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/match/GameManager.h"

namespace Match {
namespace {

using engine::Vector2;
using testing::ControlsFixture;

// What the simulation stored for slot 0, per tick, verified and predicted.
struct InputRecorder final : simfw::SimCallbackListener {
  explicit InputRecorder(simfw::SimGame& game) : game(game) { game.AddListener(this); }
  ~InputRecorder() override { game.RemoveListener(this); }
  static const Sim::Input& Stored(const simfw::Frame& frame) {
    return *Sim::GetPlayerInput(const_cast<simfw::Frame&>(frame), 0);
  }
  static bool OneShot(const Sim::Input& in) {
    return static_cast<bool>(in.shootBall) || static_cast<bool>(in.tripBall) || static_cast<bool>(in.kickDown) ||
           in.GiveMeBall.IsHeld();
  }
  void OnTickVerified(simfw::SimGame&, const simfw::Frame& frame) override {
    verified[frame.Tick()] = Stored(frame);
    if (OneShot(Stored(frame))) verifiedOneShot.insert(frame.Tick());
  }
  void OnTickPredicted(simfw::SimGame&, const simfw::Frame& frame) override {
    if (OneShot(Stored(frame))) predictedOneShot.insert(frame.Tick());
  }
  simfw::SimGame& game;
  std::map<std::int32_t, Sim::Input> verified;
  std::set<std::int32_t> verifiedOneShot, predictedOneShot;
};

class PointerMatch : public ControlsFixture {
 protected:
  explicit PointerMatch(int relayDelay = 0)
      : match({.redPlayers = 1, .bluePlayers = 1, .relayDelay = relayDelay, .input = {}, .views = false}), recorder(match.Viewed()) {
    data->playerId = Sim::Bots::JoinDataForTeams(0, 1).playerId;
    // The tick each poll asks for; the panel's poller answers first.
    simfw::SimCallbackBus::Running().Subscribe(this, [this](simfw::InputPollCallback& poll) { lastPoll = poll.Tick(); });
    Step(10);
  }
  ~PointerMatch() override { simfw::SimCallbackBus::Running().Unsubscribe(this); }

  // A match step: the sessions, then one engine frame, where the pointer events injected before it
  // reach the controls; the next step's poll reads them.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) match.Step();
  }
  void Down(Vector2 p) {
    engine.GetInput().TouchDown(0, p);
    Step();
  }
  void To(Vector2 p) {
    engine.GetInput().TouchMove(0, p);
    Step();
  }
  void Up(Vector2 p) {
    engine.GetInput().TouchUp(0, p);
    Step();
  }
  // The tick the next step polls, and that step.
  std::int32_t PollNext() {
    Step();
    return lastPoll;
  }
  // Verified record of a tick (steps until it is verified).
  const Sim::Input& At(std::int32_t tick) {
    for (int i = 0; i < 20 && !recorder.verified.contains(tick); ++i) Step();
    return recorder.verified.at(tick);
  }
  // The one tick whose verified record had a one-shot value, after settling.
  std::set<std::int32_t> OneShotTicks() {
    Step(12);
    return recorder.verifiedOneShot;
  }
  Vector2 Shoot(float dx, float dy) const { return {layout.shootPad.x + dx, layout.shootPad.y + dy}; }
  static simfw::SimFixed Fixed(float f) { return simfw::SimFixed::FromFloat(f); }

  Testing::ViewMatch match;
  InputRecorder recorder;
  std::int32_t lastPoll = 0;
};

TEST_F(PointerMatch, ShootPadDragAndReleaseIsOneShotWithDirectionAndPower) {
  Down(Shoot(0, 0));
  To(Shoot(60, 0));
  To(Shoot(90, 120));  // 150 px: power 0.2 + 0.5 x 0.8
  Up(Shoot(90, 120));
  const std::int32_t tick = PollNext();
  const Sim::Input& shot = At(tick);
  EXPECT_TRUE(static_cast<bool>(shot.shootBall));
  EXPECT_EQ(shot.ShootDir.x, Fixed(0.6f));
  EXPECT_EQ(shot.ShootDir.y, Fixed(0.8f));
  EXPECT_EQ(shot.shootScale, Fixed(0.6f));
  EXPECT_FALSE(static_cast<bool>(shot.kickDown) || static_cast<bool>(shot.kickTouch) || static_cast<bool>(shot.kickUp));
  const Sim::Input& next = At(tick + 1);
  EXPECT_FALSE(static_cast<bool>(next.shootBall));
  EXPECT_EQ(next.ShootDir, simfw::SimVector2::kZero);
  EXPECT_EQ(next.shootScale, simfw::SimFixed{});
  EXPECT_EQ(OneShotTicks(), std::set<std::int32_t>{tick});
}

TEST_F(PointerMatch, ReleasesOutsideThePadsAndOverTheCancelImage) {
  // Dragged off the pad and released far outside it: still a shot, its direction kept.
  Down(Shoot(0, 0));
  To(Shoot(-200, 0));
  To(Shoot(-1000, 0));
  Up(Shoot(-1000, 0));
  const std::int32_t tick = PollNext();
  EXPECT_TRUE(static_cast<bool>(At(tick).shootBall));
  EXPECT_EQ(At(tick).ShootDir.x, Fixed(-1.0f));
  EXPECT_EQ(At(tick).shootScale, Fixed(1.0f));
  // Released over the cancel image: no shot reaches the simulation.
  Down(Shoot(0, 0));
  To(Shoot(0, 100));
  To(Shoot(layout.cancelOffset.x, layout.cancelOffset.y));
  Up(Shoot(layout.cancelOffset.x, layout.cancelOffset.y));
  EXPECT_EQ(OneShotTicks(), std::set<std::int32_t>{tick});
}

TEST_F(PointerMatch, ShootPadTapsGiveKickDownOnceAndKickTouchWhileHeld) {
  // 1/30 s frames: kickDown is raised 0.05 s into the press and read once; kickTouch from 0.1 s on,
  // in every record until the finger goes up.
  Down(Shoot(0, 0));
  std::vector<std::int32_t> ticks;
  for (int i = 0; i < 6; ++i) ticks.push_back(PollNext());
  Up(Shoot(0, 0));
  ticks.push_back(lastPoll);  // polled before the release was seen
  for (int i = 0; i < 2; ++i) ticks.push_back(PollNext());
  std::string down, touch;
  for (std::int32_t t : ticks) {
    const Sim::Input& in = At(t);
    down += static_cast<bool>(in.kickDown) ? '1' : '0';
    touch += static_cast<bool>(in.kickTouch) ? '1' : '0';
    EXPECT_FALSE(static_cast<bool>(in.kickUp));
    EXPECT_FALSE(static_cast<bool>(in.shootBall));
  }
  ASSERT_EQ(std::count(down.begin(), down.end(), '1'), 1) << down;
  const std::size_t kicked = down.find('1');
  const std::size_t touched = touch.find('1');
  EXPECT_GT(touched, kicked) << touch;
  EXPECT_EQ(touch.substr(touched), std::string(ticks.size() - 2 - touched, '1') + "00") << touch;
  // A press shorter than 0.05 s raises nothing.
  Down(Shoot(0, 0));
  Up(Shoot(0, 0));
  EXPECT_EQ(OneShotTicks(), std::set<std::int32_t>{ticks[kicked]});
}

TEST_F(PointerMatch, MovePadAndRunLastWhileHeldAndMoveTheRole) {
  const auto rolePosition = [this] {
    auto& frame = const_cast<simfw::Frame&>(match.Viewed().VerifiedFrame());
    const auto* manager = frame.GetSingleton<Sim::GameManager>();
    return frame.GetComponent<simfw::SimTransform>(manager->GetPlayer(frame, 0))->position;
  };
  // Until the kick-off.
  for (int i = 0; i < 600 && !static_cast<bool>(match.Viewed().VerifiedFrame().GetSingleton<Sim::GameManager>()->openBall);
       ++i)
    Step();
  const simfw::SimVector3 before = rolePosition();
  Down(layout.movePad);
  To({layout.movePad.x + 30, layout.movePad.y});
  To({layout.movePad.x + 80, layout.movePad.y});
  engine.GetInput().TouchDown(1, layout.runButton);
  const std::int32_t from = PollNext();
  Step(20);
  const std::int32_t to = PollNext();
  for (std::int32_t t = from + 1; t <= to; ++t) {
    EXPECT_EQ(At(t).MoveDir.x, Fixed(1.0f)) << t;
    EXPECT_EQ(At(t).MoveDir.y, simfw::SimFixed{}) << t;
    EXPECT_TRUE(static_cast<bool>(At(t).Run)) << t;
  }
  // Red in the first half: screen right is the pitch's +x.
  EXPECT_GT(rolePosition().x.raw, before.x.raw + simfw::SimFixed::FromInt(1).raw);
  // The run finger slides off its button: the hold ends there.
  engine.GetInput().TouchMove(1, {layout.runButton.x + 400, layout.runButton.y});
  Up(layout.movePad);
  const std::int32_t released = PollNext();
  EXPECT_EQ(At(released).MoveDir, simfw::SimVector2::kZero);
  EXPECT_FALSE(static_cast<bool>(At(released).Run));
  engine.GetInput().TouchUp(1, {layout.runButton.x + 400, layout.runButton.y});
}

TEST_F(PointerMatch, ButtonTapsReachExactlyOneTickAndTrackLastsWhileHeld) {
  // Before the kick-off, with the track button where the scene put it.
  Down(layout.trackBallButton);
  EXPECT_TRUE(static_cast<bool>(At(PollNext()).trackBall));
  EXPECT_TRUE(static_cast<bool>(At(PollNext()).trackBall));
  Up(layout.trackBallButton);
  EXPECT_FALSE(static_cast<bool>(At(PollNext()).trackBall));
  Down(layout.giveMeBallButton);
  Up(layout.giveMeBallButton);
  const std::int32_t give = PollNext();
  EXPECT_TRUE(At(give).GiveMeBall.IsHeld());
  EXPECT_FALSE(At(give + 1).GiveMeBall.IsHeld());
  // The trip button once the simulation swaps it in; a press released off it is no tap.
  panel->TripBallBtn->GetGameObject()->SetActive(true);
  Down(layout.trackBallButton);
  To({layout.trackBallButton.x + 300, layout.trackBallButton.y});
  Up({layout.trackBallButton.x + 300, layout.trackBallButton.y});
  Down(layout.trackBallButton);
  Up(layout.trackBallButton);
  const std::int32_t trip = PollNext();
  EXPECT_TRUE(static_cast<bool>(At(trip).tripBall));
  EXPECT_EQ(OneShotTicks(), (std::set<std::int32_t>{give, trip}));
}

TEST_F(PointerMatch, WithoutAFightPanelTheInputIsAllZeroAndLoggedOnce) {
  engine::testing_support::LogCapture logs;
  engine::GameObject* keeper = engine::GameObject::Create("Input");
  keeper->AddComponent<LocalInput>();
  engine::Object::Destroy(panel->GetGameObject());
  Down(layout.movePad);
  To({layout.movePad.x + 80, layout.movePad.y});
  const std::int32_t tick = PollNext();
  Step(5);
  Sim::Input zero{};
  zero.GiveMeBall = At(tick).GiveMeBall;  // its stored ticks
  EXPECT_EQ(At(tick), zero);
  EXPECT_FALSE(At(tick).GiveMeBall.IsHeld());
  std::size_t count = 0;
  for (std::size_t at = logs.Text().find("no fight panel"); at != std::string::npos;
       at = logs.Text().find("no fight panel", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
}

TEST_F(PointerMatch, DebugLocalInputAnswersEveryPollWithAnAllZeroRecord) {
  engine::Object::Destroy(panel->GetGameObject()->GetComponent<LocalInput>());
  panel->GetGameObject()->AddComponent<DebugLocalInput>();
  Down(layout.giveMeBallButton);
  Up(layout.giveMeBallButton);
  Down(Shoot(0, 0));
  To(Shoot(100, 0));
  Up(Shoot(100, 0));
  Down(layout.movePad);
  To({layout.movePad.x + 80, layout.movePad.y});
  const std::int32_t tick = PollNext();
  Sim::Input zero{};
  zero.GiveMeBall = At(tick).GiveMeBall;
  EXPECT_EQ(At(tick), zero);
  EXPECT_FALSE(At(tick).GiveMeBall.IsHeld());
  EXPECT_TRUE(OneShotTicks().empty());
}

// Prediction and rollback: both sessions' inputs arrive two ticks late, so ticks are predicted
// and simulated again; a one-shot value still lands in one tick only.
class PointerMatchWithRollback : public PointerMatch {
 protected:
  PointerMatchWithRollback() : PointerMatch(2) {}
};

TEST_F(PointerMatchWithRollback, OneShotFlagsReachExactlyOneTick) {
  Down(Shoot(0, 0));
  To(Shoot(100, 0));
  Up(Shoot(100, 0));
  const std::int32_t shot = PollNext();
  Down(layout.giveMeBallButton);
  Up(layout.giveMeBallButton);
  const std::int32_t give = PollNext();
  Step(2);
  Down(Shoot(0, 0));
  Step(2);
  Up(Shoot(0, 0));
  const std::set<std::int32_t> ticks = OneShotTicks();
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_TRUE(ticks.contains(shot));
  EXPECT_TRUE(ticks.contains(give));
  EXPECT_EQ(recorder.predictedOneShot, ticks) << "a predicted frame held a one-shot value on another tick";
  EXPECT_TRUE(static_cast<bool>(At(shot).shootBall));
  EXPECT_FALSE(static_cast<bool>(At(shot + 1).shootBall));
}

}  // namespace
}  // namespace Match

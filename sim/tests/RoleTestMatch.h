#pragma once
// A small match for role tests: the default match data (plus whatever a test adds to its assets),
// every slot joined, one tick stepped. Slot 0 is red's kick-off taker and holds the ball.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/data/ClipData.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimerManager.h"
#include "sim/testing/MatchHarness.h"

namespace Sim::Testing {

class RoleTestMatch {
 public:
  explicit RoleTestMatch(int players) : players_(players), assets_(SIM_MATCH_DATA_FILE) {}

  [[nodiscard]] simfw::AssetDatabase& Database() noexcept { return assets_.database; }

  // Joins every slot and steps the join tick.
  void Start() {
    ASSERT_TRUE(assets_.loaded);
    driver_ = std::make_unique<MatchDriver>(assets_.database, players_);
    for (int slot = 0; slot < players_; ++slot) driver_->Join(slot, Bots::JoinDataFor(slot, players_));
    driver_->Step();
  }

  [[nodiscard]] MatchDriver& Driver() noexcept { return *driver_; }
  // Steps until `done` holds after a tick; the ticks taken, or -1 after `limit` ticks.
  template <class Done>
  int StepUntil(Done done, int limit = 120) {
    for (int tick = 1; tick <= limit; ++tick) {
      driver_->Step();
      if (done()) return tick;
    }
    return -1;
  }
  [[nodiscard]] simfw::Frame& Frame() noexcept { return driver_->Frame(); }
  [[nodiscard]] GameManager& Game() noexcept { return *GameManager::GetInstance(Frame()); }
  [[nodiscard]] EntityHandle Role(int slot) noexcept { return Game().GetPlayer(Frame(), slot); }
  [[nodiscard]] RoleBase& Base(int slot) noexcept { return *RoleBase::GetInstance(Frame(), Role(slot)); }
  [[nodiscard]] QFSMAnimatorManager& Machine(int slot) noexcept {
    return *QFSMAnimatorManager::GetInstance(Frame(), Role(slot));
  }
  [[nodiscard]] simfw::SimTransform& Transform(EntityHandle entity) noexcept {
    return *Frame().GetComponent<simfw::SimTransform>(entity);
  }
  [[nodiscard]] PlayerState& Intents(int slot) noexcept { return *PlayerState::GetInstance(Frame(), Role(slot)); }
  [[nodiscard]] simfw::CharacterMover& Mover(int slot) noexcept {
    return *Frame().GetComponent<simfw::CharacterMover>(Role(slot));
  }
  [[nodiscard]] QFSMAnimatorEnum State(int slot) noexcept { return Machine(slot).currentState; }
  [[nodiscard]] SimVector3 Forward(int slot) noexcept { return Transform(Role(slot)).rotation * SimVector3::kForward; }
  // The default hero clip of `state`: its playing time and event 0.
  [[nodiscard]] const ClipData& Clip(QFSMAnimatorEnum state) {
    const auto* clip =
        QFSMAnimatorState::GetInstance(Frame(), Role(0))->qAnimationClipManager.GetClipData(Frame(), state);
    EXPECT_NE(clip, nullptr) << QFSMAnimatorName(state);
    return *clip;
  }
  [[nodiscard]] SimFixed ClipTime(QFSMAnimatorEnum state) { return Clip(state).TotalLength / Clip(state).Speed; }
  // Whether the slot's timer of `timer`'s family runs.
  [[nodiscard]] bool TimerRuns(int slot, SlotTimer timer) noexcept {
    return TimerManager::GetInstance(Frame())->IsRun(Frame(), TimerName::ForSlot(timer, slot));
  }
  // The roles' state changes of the last tick (after the tick's report of every role's state).
  [[nodiscard]] std::vector<int> StateChanges() const {
    std::vector<int> states;
    const auto events = driver_->EventsOf<EventFSMAnimator>();
    for (std::size_t i = static_cast<std::size_t>(players_); i < events.size(); ++i) states.push_back(events[i].state);
    return states;
  }
  // The ball's presentation states announced in the last tick.
  [[nodiscard]] std::vector<int> BallStates() const {
    std::vector<int> states;
    for (const auto& event : driver_->EventsOf<EventFSMBallAnimator>()) states.push_back(event.state);
    return states;
  }
  [[nodiscard]] simfw::SimTransform& Ball() noexcept { return Transform(Game().football); }
  [[nodiscard]] simfw::SimBody& BallBody() noexcept { return *Frame().GetComponent<simfw::SimBody>(Game().football); }

  // The holder lets the ball go where it is, at rest.
  void LooseBall() {
    for (int slot = 0; slot < players_; ++slot) {
      if (Base(slot).HasBall()) {
        Base(slot).BindBall(Frame(), false);
        Base(slot).PickBall(Frame(), false);
      }
    }
    BallBody().velocity = {};
  }
  // A role at `position` facing `yaw` degrees (0 = +Z, 90 = +X).
  void Place(int slot, SimVector3 position, SimFixed yaw = {}) {
    Transform(Role(slot)) = {position, SimQuaternion::Euler(SimFixed{}, yaw, SimFixed{})};
  }

 private:
  int players_;
  MatchAssets assets_;
  std::unique_ptr<MatchDriver> driver_;
};

// Degrees and world units from decimals, for tables.
[[nodiscard]] inline SimFixed Dec(double value) noexcept { return SimFixed::FromDouble(value); }

// `distance` from the origin at `yaw` degrees off +Z, `height` up.
[[nodiscard]] inline SimVector3 AtBearing(double distance, double yaw, double height = 0) noexcept {
  SimVector3 p = SimQuaternion::Euler(SimFixed{}, Dec(yaw), SimFixed{}) * SimVector3{SimFixed{}, SimFixed{}, Dec(distance)};
  p.y = Dec(height);
  return p;
}

}  // namespace Sim::Testing

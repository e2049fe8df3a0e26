#pragma once
// Four roles in play for the tackle and steal tests: red slots 0 and 1, blue slots 2 and 3, spread
// out far from each other and from the ball; red 0 holds the ball.
#include <gtest/gtest.h>

#include "sim/bots/BotInput.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim::Testing {

class TackleTestMatch : public RoleTestMatch {
 public:
  TackleTestMatch() : RoleTestMatch(4) {}

  void Start() {
    RoleTestMatch::Start();
    Game().openBall = SimBool::From(true);
    for (int slot = 0; slot < 4; ++slot) Place(slot, {Dec(-6 + 4 * slot), SimFixed{}, Dec(-8)});
    Base(0).ToBindBall(Frame());
  }

  [[nodiscard]] SimVector3 Position(int slot) { return Transform(Role(slot)).position; }
  [[nodiscard]] SimFixed Elapsed(int slot) {
    return Frame().ElapsedTime() - QFSMAnimatorState::GetInstance(Frame(), Role(slot))->startTime;
  }

  // The slot's player presses shoot (aimed along the world direction `aim`) or kick-down for one
  // tick, then lets go; the tick is stepped.
  void Press(int slot, bool shoot, bool kickDown, SimVector3 aim = {}) {
    Input input{};
    input.shootBall = SimBool::From(shoot);
    input.kickDown = SimBool::From(kickDown);
    input.ShootDir = Bots::StickFor(Game(), Base(slot).teamFlag, aim);
    Driver().SetInput(slot, input);
    Driver().Step();
    Driver().SetInput(slot, Input{});
  }

  // `slot` takes the ball glued at its foot, standing so that the foot point is at (x, z) on the
  // ground plane, facing `yaw` degrees.
  void Hold(int slot, SimFixed x, SimFixed z, SimFixed yaw) {
    LooseBall();
    RoleBase& base = Base(slot);
    base.PickBall(Frame(), true);
    base.BindBall(Frame(), true);
    const SimVector3 offset = base.roleRuntimeData.bindBallPointOffset;
    const SimVector3 foot{x, offset.y, z};
    Place(slot, foot - SimQuaternion::Euler(SimFixed{}, yaw, SimFixed{}) * offset, yaw);
    base.ToBindBall(Frame());
  }

  // The playerIds carried by the events of class E of the last tick.
  template <class E>
  [[nodiscard]] std::vector<std::int32_t> PlayerIds() {
    std::vector<std::int32_t> ids;
    for (const E& event : Driver().template EventsOf<E>()) {
      ids.push_back(event.playerId);
    }
    return ids;
  }

  // Steps until `slot` leaves `state`; the number of ticks taken, or -1 after `limit` ticks.
  int TicksIn(int slot, QFSMAnimatorEnum state, int limit = 300) {
    return StepUntil([&] { return State(slot) != state; }, limit);
  }

  // The ticks a state lasts that ends once `seconds` have passed since its entry.
  [[nodiscard]] int TicksFor(SimFixed seconds) {
    int ticks = 0;
    while (Frame().DeltaTime() * ticks < seconds) ++ticks;
    return ticks;
  }
};

}  // namespace Sim::Testing

#pragma once
// The per-slot timers and the global tackle lock: creates them, starts and stops them on signals and,
// on verified ticks, applies what their expiries do (sprint power refill, steal and call cooldowns,
// the penalty-area stay limit and its countdown, the automatic pick-up lock).
#include "platform/simfw/systems/SimSystem.h"
#include "sim/io/Signals.h"

namespace Sim::Custom::System {

class OpTimerUpdateSystem final : public simfw::SimUpdateSystem,
                                  public ISignalInitOpTimer,
                                  public ISignalStartPenaltyZoneTimer,
                                  public ISignalStopPenaltyZoneTimer,
                                  public ISignalStartAutoPickBallTimer {
 public:
  OpTimerUpdateSystem() : SimUpdateSystem("OpTimerUpdateSystem") {}

  void OnInit(simfw::Frame& frame) override;
  void Update(simfw::Frame& frame) override;
  void InitOpTimer(simfw::Frame& frame, int slot) override;
  void StartPenaltyZoneTimer(simfw::Frame& frame, int slot) override;
  void StopPenaltyZoneTimer(simfw::Frame& frame, int slot) override;
  void StartAutoPickBallTimer(simfw::Frame& frame, PlayerSlot slot, simfw::SimFixed time) override;
};

}  // namespace Sim::Custom::System

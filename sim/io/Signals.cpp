#include "sim/io/Signals.h"

#include "platform/simfw/systems/SystemList.h"

namespace Sim {

void DeclareSignals(simfw::SystemList& systems) {
  systems.Declare<ISignalGameResync>();
  systems.Declare<ISignalInitOpTimer>();
  systems.Declare<ISignalStartPenaltyZoneTimer>();
  systems.Declare<ISignalStopPenaltyZoneTimer>();
  systems.Declare<ISignalOutPenaltyZone>();
  systems.Declare<ISignalTacklesInBall>();
  systems.Declare<ISignalActiveOpenBall>();
  systems.Declare<ISignalStartAutoPickBallTimer>();
}

}  // namespace Sim

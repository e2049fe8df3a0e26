#include "sim/io/Signals.h"

#include "platform/simfw/physics/PhysicsSignals.h"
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
  // The physics step's contacts, which PhysicsSystem receives: declared here so that their lists
  // exist before the first contact (a tick allocates nothing).
  systems.Declare<simfw::ISignalTriggerEntered>();
  systems.Declare<simfw::ISignalTriggerStaying>();
  systems.Declare<simfw::ISignalTriggerExited>();
  systems.Declare<simfw::ISignalCollisionEntered>();
  systems.Declare<simfw::ISignalCollisionStaying>();
  systems.Declare<simfw::ISignalCollisionExited>();
}

}  // namespace Sim

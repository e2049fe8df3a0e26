#pragma once
// The game's signals between systems, declared in this order (which is the order their receiver
// lists are built in). A system receives a signal by implementing its interface; the frame delivers
// it synchronously to every enabled receiver in system order:
//   frame.Signal(&ISignalInitOpTimer::InitOpTimer, slot);
#include "platform/fixed/SimFixed.h"
#include "sim/record/PlayerSlot.h"

namespace simfw {
class Frame;
class SystemList;
}  // namespace simfw

namespace Sim {

// Declared by GameMainSystem; nobody raises it and it has no operation.
struct ISignalGameResync {
  virtual void GameResync(simfw::Frame& frame) = 0;

 protected:
  ~ISignalGameResync() = default;
};

// A role was spawned for the 0-based slot: create its timers.
struct ISignalInitOpTimer {
  virtual void InitOpTimer(simfw::Frame& frame, int slot) = 0;

 protected:
  ~ISignalInitOpTimer() = default;
};

struct ISignalStartPenaltyZoneTimer {
  virtual void StartPenaltyZoneTimer(simfw::Frame& frame, int slot) = 0;

 protected:
  ~ISignalStartPenaltyZoneTimer() = default;
};

struct ISignalStopPenaltyZoneTimer {
  virtual void StopPenaltyZoneTimer(simfw::Frame& frame, int slot) = 0;

 protected:
  ~ISignalStopPenaltyZoneTimer() = default;
};

// No receiver, no raiser.
struct ISignalOutPenaltyZone {
  virtual void OutPenaltyZone(simfw::Frame& frame) = 0;

 protected:
  ~ISignalOutPenaltyZone() = default;
};

struct ISignalTacklesInBall {
  virtual void TacklesInBall(simfw::Frame& frame) = 0;

 protected:
  ~ISignalTacklesInBall() = default;
};

// A kick while a kick-off is set up: play starts.
struct ISignalActiveOpenBall {
  virtual void ActiveOpenBall(simfw::Frame& frame) = 0;

 protected:
  ~ISignalActiveOpenBall() = default;
};

// The role of `slot` may not pick the ball up automatically for `time` seconds.
struct ISignalStartAutoPickBallTimer {
  virtual void StartAutoPickBallTimer(simfw::Frame& frame, PlayerSlot slot, simfw::SimFixed time) = 0;

 protected:
  ~ISignalStartAutoPickBallTimer() = default;
};

// Declares the signals above on a system list, in their order, then the physics contacts the game
// receives.
void DeclareSignals(simfw::SystemList& systems);

}  // namespace Sim

/*
 * Numbers the states from 0 to 46 and turns a number back into its member name. The enum, the
 * count and the name table are tied together by position only: a state's value is its index in the
 * table. QFSMAnimatorName is the checked way in and reads the table only after testing the value
 * against the count.
 */
#pragma once
// The role and ball states. Member names are binding: they name the clip assets and the client's
// animator states, and events carry the value as an int.
#include <array>
#include <cstdint>
#include <string_view>

namespace Sim {

// Values are written out because they leave the program as ints: renumbering a member changes what
// an event means to its reader. A new state goes at the end, with the next value.
enum class QFSMAnimatorEnum : std::int32_t {
  None = 0,
  Idle = 1,
  Walk = 2,
  Run = 3,
  HoldBallWalk = 4,
  HoldBallRunReady = 5,
  HoldBallRun = 6,
  OnePassBallReady = 7,
  ShootBallReady = 8,
  ShootHighBallForward = 9,
  ShootBallForward = 10,
  ShootBallForwardLeft = 11,
  ShootBallForwardRight = 12,
  ShootBallBack = 13,
  TacklesOnStart = 14,
  TacklesOnStay = 15,
  TacklesOnExit = 16,
  BeTacklesOnStart = 17,
  BeTacklesOnStay = 18,
  BeTacklesOnExit = 19,
  PickBallWalk = 20,
  PickBallRun = 21,
  PickBallForward = 22,
  PickBallForwardLeft = 23,
  PickBallForwardRight = 24,
  PickBallBackOnStart = 25,
  PickBallBackOnStay = 26,
  PickBallBackOnExit = 27,
  GiveMeBall = 28,
  TrackBallWalk = 29,
  TrackBallRun = 30,
  OneTripBallReady = 31,
  TripBallReady = 32,
  TripBall = 33,
  MinGrabBallReady = 34,
  GrabBallReady = 35,
  GrabBall = 36,
  BeGrabBall = 37,
  MinControlBall = 38,
  ControlBall = 39,
  ControlBallChest = 40,
  ControlBallHead = 41,
  SaveBall = 42,
  InterceptionOnStart = 43,
  InterceptionOnStay = 44,
  InterceptionOnExit = 45,
  TestFancy = 46,
};

// Last member plus one: TestFancy is 46, so 47. It has to grow with the enum, or QFSMAnimatorName
// answers empty for the new state.
inline constexpr int kQFSMAnimatorStateCount = 47;

// In enumerator order, so entry 28 is GiveMeBall. A surplus name fails to compile, but a missing
// one compiles: later names move down one place and the last entry is empty.
inline constexpr std::array<std::string_view, kQFSMAnimatorStateCount> kQFSMAnimatorNames{
    "None",
    "Idle",
    "Walk",
    "Run",
    "HoldBallWalk",
    "HoldBallRunReady",
    "HoldBallRun",
    "OnePassBallReady",
    "ShootBallReady",
    "ShootHighBallForward",
    "ShootBallForward",
    "ShootBallForwardLeft",
    "ShootBallForwardRight",
    "ShootBallBack",
    "TacklesOnStart",
    "TacklesOnStay",
    "TacklesOnExit",
    "BeTacklesOnStart",
    "BeTacklesOnStay",
    "BeTacklesOnExit",
    "PickBallWalk",
    "PickBallRun",
    "PickBallForward",
    "PickBallForwardLeft",
    "PickBallForwardRight",
    "PickBallBackOnStart",
    "PickBallBackOnStay",
    "PickBallBackOnExit",
    "GiveMeBall",
    "TrackBallWalk",
    "TrackBallRun",
    "OneTripBallReady",
    "TripBallReady",
    "TripBall",
    "MinGrabBallReady",
    "GrabBallReady",
    "GrabBall",
    "BeGrabBall",
    "MinControlBall",
    "ControlBall",
    "ControlBallChest",
    "ControlBallHead",
    "SaveBall",
    "InterceptionOnStart",
    "InterceptionOnStay",
    "InterceptionOnExit",
    "TestFancy",
};

// The member name of a state; empty for a value outside 0..46.
[[nodiscard]] constexpr std::string_view QFSMAnimatorName(QFSMAnimatorEnum state) noexcept {
  const auto value = static_cast<std::int32_t>(state);
  // The enum can hold any 32-bit value, so both ends are tested. The test for negatives comes
  // before the cast, since -1 as size_t would be a huge index.
  return value >= 0 && value < kQFSMAnimatorStateCount ? kQFSMAnimatorNames[static_cast<std::size_t>(value)]
                                                       : std::string_view{};
}

}  // namespace Sim

#pragma once
// The enumerations shared by the simulation, its events, join data and commands. All are stored as
// signed 32-bit integers.
#include <cstdint>

namespace Sim {

enum class TeamFlag : std::int32_t { None = 0, RedTeam = 1, BlueTeam = 2 };

// The side that faces `team`: BlueTeam for RedTeam, RedTeam for anything else.
[[nodiscard]] constexpr TeamFlag OpposingTeam(TeamFlag team) noexcept {
  return team == TeamFlag::RedTeam ? TeamFlag::BlueTeam : TeamFlag::RedTeam;
}

// FootBall only names the ball's clip package.
enum class RoleTypeEnum : std::int32_t { FootBall = 0, Kestrovan = 1 };

enum class Formation : std::int32_t { None = 0, RT = 1, ART = 2 };

enum class RoleStandPositionEnum : std::int32_t { None = 0, Forward = 1, Midfield = 2, Back = 3 };

// Names of the seven match timers.
enum class GameTimerEnum : std::int32_t {
  StartGameTime = 0,
  OpenBallTime = 1,
  GameTime = 2,
  ComeInGoalTime = 3,
  TimelineTime = 4,
  HalfOverTime = 5,
  ToHalfOverWaitTime = 6,
};

// Declared for clip data; no rule reads it.
enum class AnimationFlag : std::int32_t { None = 0, Start = 1, End = 2, Trigger = 3 };

enum class InputButtons : std::int32_t { GiveMeBall = 1 };

// True when an enumeration value read from outside holds one of its members (0 .. last).
template <class E>
[[nodiscard]] constexpr bool IsMember(E value, E last) noexcept {
  const auto raw = static_cast<std::int32_t>(value);
  return raw >= 0 && raw <= static_cast<std::int32_t>(last);
}

}  // namespace Sim

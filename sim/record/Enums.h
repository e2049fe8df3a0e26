#pragma once
// The enumerations shared by the simulation, its events, join data and commands. All are stored as
// signed 32-bit integers.
#include <cstdint>
#include <string_view>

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

// Member names (empty for a value outside the members). The switches name every member, so a new
// member without a name fails the build.
[[nodiscard]] constexpr std::string_view EnumName(TeamFlag value) noexcept {
  switch (value) {
    case TeamFlag::None: return "None";
    case TeamFlag::RedTeam: return "RedTeam";
    case TeamFlag::BlueTeam: return "BlueTeam";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(RoleTypeEnum value) noexcept {
  switch (value) {
    case RoleTypeEnum::FootBall: return "FootBall";
    case RoleTypeEnum::Kestrovan: return "Kestrovan";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(Formation value) noexcept {
  switch (value) {
    case Formation::None: return "None";
    case Formation::RT: return "RT";
    case Formation::ART: return "ART";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(RoleStandPositionEnum value) noexcept {
  switch (value) {
    case RoleStandPositionEnum::None: return "None";
    case RoleStandPositionEnum::Forward: return "Forward";
    case RoleStandPositionEnum::Midfield: return "Midfield";
    case RoleStandPositionEnum::Back: return "Back";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(GameTimerEnum value) noexcept {
  switch (value) {
    case GameTimerEnum::StartGameTime: return "StartGameTime";
    case GameTimerEnum::OpenBallTime: return "OpenBallTime";
    case GameTimerEnum::GameTime: return "GameTime";
    case GameTimerEnum::ComeInGoalTime: return "ComeInGoalTime";
    case GameTimerEnum::TimelineTime: return "TimelineTime";
    case GameTimerEnum::HalfOverTime: return "HalfOverTime";
    case GameTimerEnum::ToHalfOverWaitTime: return "ToHalfOverWaitTime";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(AnimationFlag value) noexcept {
  switch (value) {
    case AnimationFlag::None: return "None";
    case AnimationFlag::Start: return "Start";
    case AnimationFlag::End: return "End";
    case AnimationFlag::Trigger: return "Trigger";
  }
  return {};
}
[[nodiscard]] constexpr std::string_view EnumName(InputButtons value) noexcept {
  switch (value) {
    case InputButtons::GiveMeBall: return "GiveMeBall";
  }
  return {};
}

// True when an enumeration value read from outside holds one of its members (0 .. last).
template <class E>
[[nodiscard]] constexpr bool IsMember(E value, E last) noexcept {
  const auto raw = static_cast<std::int32_t>(value);
  return raw >= 0 && raw <= static_cast<std::int32_t>(last);
}

}  // namespace Sim

#pragma once
// The records that five in-match events carry on GameDispatcher. Each belongs to the class of its
// listener (that class names it as a member type, e.g. FightCtrl::ShowOrHideOpUI); a listener tests the
// payload's type and ignores any other, so the records are all distinct types, the two flag types
// included. Senders make a new record for every dispatch.
#include <cstdint>

#include "sim/record/Enums.h"

namespace Match {

// 10010 m_ShowOrHideOpUI, to the fight panel.
struct ShowOrHideOpUI {
  bool show = false;
  std::int32_t playerId = 0;
};

// 10101 m_ShowOrHideGiveMeBallLine, to the give-me-ball lines.
struct ShowOrHideGiveMeBallLine {
  bool show = false;
  std::int32_t playerId = 0;
};

// 10109 m_ShowOrHideStandPositionLine, to the stand-position lines.
struct ShowOrHideStandPositionLineSet {
  bool show = false;
  bool isFristHalf = false;
  Sim::TeamFlag teamFlag = Sim::TeamFlag::None;
  Sim::RoleStandPositionEnum roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
};

// Which flag object a team-flag listener shows.
enum class LocalTeamFlagType : std::int32_t { Self = 0, MyTeam = 1, Enemy = 2 };
enum class TeamFlagType : std::int32_t { Self = 0, MyTeam = 1, Enemy = 2 };

// 10111 m_ShowOrHideLocalTeamFlag, to the local role's flag.
struct ShowOrHideLocalTeamFlag {
  bool show = false;
  LocalTeamFlagType type = LocalTeamFlagType::Self;
};

// 10112 m_ShowOrHideCurrentTeamFlag, to the per-player flags.
struct ShowOrHideTeamFlag {
  std::int32_t playerId = 0;
  bool show = false;
  TeamFlagType type = TeamFlagType::Self;
};

}  // namespace Match

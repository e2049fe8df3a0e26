#pragma once
// The records carried by the in-match bus (GameDispatcher) between the animator states, the role
// view and the HUD listeners; each id's listener recognises its own record type and ignores any
// other payload. Script names: FightCtrl.ShowOrHideOpUI,
// UICanvasGiveMeFootBallLineManager.ShowOrHideGiveMeBallLine,
// UICanvasTeamFlagLocalManager.ShowOrHideTeamFlag, UICanvasTeamFlagManager.ShowOrHideTeamFlag.
#include <cstdint>

namespace Match {

// The flag types of the per-player and the local flags (scripts: UICanvasTeamFlagManager.Type and
// UICanvasTeamFlagLocalManager.Type, the same members).
enum class TeamFlagType : std::int32_t { Self = 0, MyTeam = 1, Enemy = 2 };

// 10010 m_ShowOrHideOpUI.
struct ShowOrHideOpUI {
  bool show = false;
  std::int32_t playerId = 0;
};

// 10101 m_ShowOrHideGiveMeBallLine.
struct ShowOrHideGiveMeBallLine {
  bool show = false;
  std::int32_t playerId = 0;
};

// 10111 m_ShowOrHideLocalTeamFlag.
struct ShowOrHideLocalTeamFlag {
  bool show = false;
  TeamFlagType type = TeamFlagType::Self;
};

// 10112 m_ShowOrHideCurrentTeamFlag.
struct ShowOrHideTeamFlag {
  std::int32_t playerId = 0;
  bool show = false;
  TeamFlagType type = TeamFlagType::Self;
};

}  // namespace Match

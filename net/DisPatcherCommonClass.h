#pragma once
// Ids of the in-match events carried by GameDispatcher, with the payload each one carries. 10009 and
// 10105 are not assigned.
#include <cstdint>

namespace Corvane {

struct DisPatcherCommonClass {
  static constexpr std::uint16_t m_JoinGameSuccess = 10001;                    // none
  static constexpr std::uint16_t m_ChangeGameDataConfig = 10002;               // none defined
  static constexpr std::uint16_t m_OnReconnect = 10003;                        // none defined
  static constexpr std::uint16_t m_OnLevenRoom = 10004;                        // none defined
  static constexpr std::uint16_t m_DisConnect_AutoReconnect = 10005;           // ignored
  static constexpr std::uint16_t m_OnServerLinkLost = 10006;                   // ignored
  static constexpr std::uint16_t m_OnGameOver = 10007;                         // none defined
  static constexpr std::uint16_t m_SendDataTeamRoleCheck = 10008;              // bool
  static constexpr std::uint16_t m_ShowOrHideOpUI = 10010;                     // FightCtrl.ShowOrHideOpUI
  static constexpr std::uint16_t m_GameStart = 10011;                          // none
  static constexpr std::uint16_t m_ShowOrHideGiveMeBallLine = 10101;           // ShowOrHideGiveMeBallLine record
  static constexpr std::uint16_t m_SendDataPassBallRoleTran = 10102;           // transform or none
  static constexpr std::uint16_t m_SendDataShootDir = 10103;                   // three floats
  static constexpr std::uint16_t m_SendDataOpShootScale = 10104;               // float
  static constexpr std::uint16_t m_SendDataInterceptionCheck = 10106;          // bool
  static constexpr std::uint16_t m_ShowOrHideShootBallTowardLine = 10107;      // bool
  static constexpr std::uint16_t m_SetShootBallTowardLineToPassBallState = 10108;  // bool
  static constexpr std::uint16_t m_ShowOrHideStandPositionLine = 10109;        // ShowOrHideStandPositionLineSet record
  static constexpr std::uint16_t m_VacuityByShootJoyOnOtherOpUI = 10110;       // bool
  static constexpr std::uint16_t m_ShowOrHideLocalTeamFlag = 10111;            // local ShowOrHideTeamFlag record
  static constexpr std::uint16_t m_ShowOrHideCurrentTeamFlag = 10112;          // ShowOrHideTeamFlag record
};

}  // namespace Corvane

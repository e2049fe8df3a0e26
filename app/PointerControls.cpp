/*
 * Prepares the scene for a slot played by pointer events. It defines no-op script functions for
 * the panel, creates the battle system object with the local player's data, and then builds the
 * fight panel and returns its controller. The script layer must already be running, as it is once
 * a MatchStage has been constructed.
 */
#include "app/PointerControls.h"

#include <spdlog/spdlog.h>

#include "framework/lua/LuaManager.h"
#include "match/BattleMainSystem.h"
#include "match/LocalDataManager.h"
#include "match/controls/FightPanel.h"
#include "sim/bots/TeamJoinData.h"

namespace app {

namespace {

// The script functions of the match panel that the event bridge and the fight panel call, as no-ops
// (a module's functions already defined stay).
constexpr const char* kPanelStandIns = R"(
local calls = {
  FightDataManager = {"AddAssistCountData", "AddDefenseCountData", "AddGoalCountData", "AddPassCountData",
                      "AddShootCountData", "AddTotalDefenseCountData"},
  PVPRoleManager = {"CloseCelebrate", "GameOverOrFirstHalfOver", "GameStartTimelineCallBack", "InitOpenBallCamera",
                    "OpenComeInGoalCamera", "PlayCelebrate", "PlayGameStartTimeline", "PlayGoalBird",
                    "PlayQiuMenHuangDong"},
  RoomMessageMgr = {"GameOverToMainScene", "SendGameOver"},
  UIFightPanel = {"SetGameTime", "SetScore"},
  UIGoalCtrl = {"CreatePanel"},
  UIScoreCtrl = {"SetZhongChangTimer", "ZhongChangTimeOut"},
  UITipTextCtrl = {"CreateTip"},
}
for module, functions in pairs(calls) do
  local t = _G[module] or {}
  for _, name in ipairs(functions) do t[name] = t[name] or function() end end
  _G[module] = t
end
)";

}  // namespace

Match::FightCtrl* BuildPointerControls(int slot, int redPlayers) {
  // The null test comes first because the second half uses the pointer. A failure is only logged
  // and the panel is still built.
  if (Corvane::LuaManager::lua == nullptr || !Corvane::LuaManager::lua->DoString(kPanelStandIns, "=PointerControls").ok)
    spdlog::error("pointer controls: the panel's script stand-ins did not load");
  engine::GameObject* root = engine::GameObject::Create("BattleMainSystem");
  root->AddComponent<Match::BattleMainSystem>();
  auto* data = root->AddComponent<Match::LocalDataManager>();
  // Team and index are derived from the slot and the red team's size, so redPlayers must be the
  // match's own count. They are stored before the panel is built, so that it can find them.
  const Sim::RuntimePlayer me = Sim::Bots::JoinDataForTeams(slot, redPlayers);
  data->teamFlag = me.teamFlag;
  data->teamIndex = me.teamIndex;
  data->playerId = me.playerId;
  return Match::BuildFightPanel();
}

}  // namespace app

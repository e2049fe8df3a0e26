/*
 * Publishes two control classes to Lua, each on top of a base class that supplies its inherited
 * members. The callback listener gets one empty hook, and the player line gets its text and icon
 * setters plus its object references.
 */
#include "match/controls/ControlsBinding.h"

#include "framework/bindings/MemberBinding.h"
#include "match/controls/FightCtrlCustomCallBacks.h"
#include "match/controls/FightPlayerInfoPrefab.h"
#include "platform/lua/Class.h"

namespace Match {

void BindControlsScriptClasses(::lua::LuaState& state) {
  // Its one hook takes the end of a session step and does nothing; scripts may call it alike.
  ::lua::Class<FightCtrlCustomCallBacks>(state, "FightCtrlCustomCallBacks")
      .Base<engine::Behaviour>()
      .Method("OnSimulateFinished", [](FightCtrlCustomCallBacks&) {});

  ::lua::Class<FightPlayerInfoPrefab> line(state, "FightPlayerInfoPrefab");
  // The class object is kept in a variable because the RefProperty calls below still need it after
  // this chain ends. Binding SetPlayerName from the derived class makes scripts reach the version
  // that also writes the escaped name.
  line.Base<Lobby::PlayerBase>()
      .Method("SetJinqiuTimeInfo", &FightPlayerInfoPrefab::SetJinqiuTimeInfo)
      .Method("SetJinqiuDesc", &FightPlayerInfoPrefab::SetJinqiuDesc)
      .Method("SetPlayerName", &FightPlayerInfoPrefab::SetPlayerName)
      .Method("SetPlayerIcon", &FightPlayerInfoPrefab::SetPlayerIcon)
      .Method("SetEnemyMsg", &FightPlayerInfoPrefab::SetEnemyMsg);
  Corvane::RefProperty(line, "m_jinqiuTime", &FightPlayerInfoPrefab::m_jinqiuTime);
  Corvane::RefProperty(line, "m_jinqiuDesc", &FightPlayerInfoPrefab::m_jinqiuDesc);
  Corvane::RefProperty(line, "m_Trans", &FightPlayerInfoPrefab::m_Trans);
  Corvane::RefProperty(line, "m_BgTrans", &FightPlayerInfoPrefab::m_BgTrans);
  Corvane::RefProperty(line, "m_img1", &FightPlayerInfoPrefab::m_img1);
  Corvane::RefProperty(line, "m_img2", &FightPlayerInfoPrefab::m_img2);
}

}  // namespace Match

#include "match/MatchScriptBinding.h"

#include <map>
#include <optional>
#include <string>

#include "match/BattleMainSystem.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/GameScore.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/bindings/HudBinding.h"
#include "match/bindings/MatchBinding.h"
#include "platform/lua/Class.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// A scene-object field of the hub, read and written as the object (nil once it is gone).
template <class T>
void RefProperty(Class<BattleMainSystem>& cls, const char* name, engine::Ref<T> BattleMainSystem::*member) {
  cls.Property(
      name, [member](const BattleMainSystem& hub) -> T* { return (hub.*member).Get(); },
      [member](BattleMainSystem& hub, T* object) { hub.*member = object; });
}

// A fixed-point field of the hub, as a number.
void FixedProperty(Class<BattleMainSystem>& cls, const char* name, physfix::PhysFixed BattleMainSystem::*member) {
  cls.Property(
      name, [member](const BattleMainSystem& hub) { return (hub.*member).AsDouble(); },
      [member](BattleMainSystem& hub, double value) { hub.*member = physfix::PhysFixed::FromDouble(value); });
}

void BindBattleMainSystem(LuaState& state) {
  Class<BattleMainSystem> cls(state, "BattleMainSystem");
  cls.Base<engine::Behaviour>()
      .StaticProperty("Instance", [] { return BattleMainSystem::Instance(); })
      .Property("MapIndex", &BattleMainSystem::MapIndex)
      .Property("m_GameModel", &BattleMainSystem::m_GameModel)
      .Property("IsCanPickBall", &BattleMainSystem::IsCanPickBall)
      .Property("IsDaiQiu", &BattleMainSystem::IsDaiQiu)
      .Property("IsInPassBall", &BattleMainSystem::IsInPassBall)
      .Property("IsPassBall", &BattleMainSystem::IsPassBall)
      .Property("IsInShoot", &BattleMainSystem::IsInShoot)
      .Property("IsOpenBall", &BattleMainSystem::IsOpenBall)
      .Property("IsStartGame", &BattleMainSystem::IsStartGame)
      .Property("IsInSpeedTest", &BattleMainSystem::IsInSpeedTest)
      .Property("IsBaiBuChuanYang", &BattleMainSystem::IsBaiBuChuanYang)
      .Property("IsShiXueTieWei", &BattleMainSystem::IsShiXueTieWei)
      .Property("IsYingZiChuanShuo", &BattleMainSystem::IsYingZiChuanShuo)
      .Property("IsJueMingZhuiJi", &BattleMainSystem::IsJueMingZhuiJi)
      .Property("IsFirstHalf", &BattleMainSystem::IsFirstHalf)
      .Property("m_FootCamSpeed", &BattleMainSystem::m_FootCamSpeed)
      .Property("m_DefaultFootCamSpeed", &BattleMainSystem::m_DefaultFootCamSpeed)
      .Property("dtTimer", &BattleMainSystem::dtTimer)
      .Property("dtTimer1", &BattleMainSystem::dtTimer1)
      .Property("AngleClamp", &BattleMainSystem::AngleClamp)
      .Property("m_TimeScale", &BattleMainSystem::m_TimeScale)
      .Property("m_ScaleTime", &BattleMainSystem::m_ScaleTime)
      .Property("m_UpSpeed", &BattleMainSystem::m_UpSpeed)
      .Property("m_MoveDelayTimer", &BattleMainSystem::m_MoveDelayTimer)
      .Property("m_MoveTimer", &BattleMainSystem::m_MoveTimer)
      .Property("m_FadeTimer", &BattleMainSystem::m_FadeTimer)
      .Property("m_FadeDelayTimer", &BattleMainSystem::m_FadeDelayTimer)
      .Property("m_AloneFadeTimer", &BattleMainSystem::m_AloneFadeTimer)
      .Property("m_AloneFadeDelayTimer", &BattleMainSystem::m_AloneFadeDelayTimer)
      .Property("gameIsPause", &BattleMainSystem::gameIsPause)
      .Property("gameIsForce", &BattleMainSystem::gameIsForce)
      .Property(
          "m_IsGameing", [](const BattleMainSystem&) { return BattleMainSystem::IsGameing(); },
          [](BattleMainSystem&, bool gameing) { BattleMainSystem::SetIsGameing(gameing); })
      .Property("PlayerId", &BattleMainSystem::PlayerId, &BattleMainSystem::SetPlayerId)
      .Method("StartGame",
              [](BattleMainSystem& hub, std::int32_t first, std::optional<std::string> room) {
                if (room) {
                  hub.StartGame(first, *room);
                } else {
                  hub.StartGame(first);
                }
              })
      .Method("StopGame", &BattleMainSystem::StopGame)
      .Method("OverGame", &BattleMainSystem::OverGame)
      .Method("SetCelebrateCamera", &BattleMainSystem::SetCelebrateCamera)
      .Method("SetInShoot", &BattleMainSystem::SetInShoot)
      .Method("Check", &BattleMainSystem::Check)
      .Method("SetmOpenBallCollider", &BattleMainSystem::SetmOpenBallCollider)
      .Method("SetOccupation", &BattleMainSystem::SetOccupation)
      .Method("SetSunLightShadow", &BattleMainSystem::SetSunLightShadow)
      .Method("SetFootBallNetMaterial", &BattleMainSystem::SetFootBallNetMaterial)
      .Method("CheckIsEmail", [](const BattleMainSystem&, const std::string& email) {
        return BattleMainSystem::CheckIsEmail(email);
      })
      .Method("SetTimeScale", &BattleMainSystem::SetTimeScale);
  FixedProperty(cls, "GetBallDis", &BattleMainSystem::GetBallDis);
  FixedProperty(cls, "GetBallHigh", &BattleMainSystem::GetBallHigh);
  FixedProperty(cls, "RoleToBindPosDis", &BattleMainSystem::RoleToBindPosDis);
  RefProperty(cls, "m_OpenBallCollider", &BattleMainSystem::m_OpenBallCollider);
  RefProperty(cls, "m_QianFengHouWeiCollider", &BattleMainSystem::m_QianFengHouWeiCollider);
  RefProperty(cls, "m_ZhongFengCollider1", &BattleMainSystem::m_ZhongFengCollider1);
  RefProperty(cls, "m_ZhongFengCollider2", &BattleMainSystem::m_ZhongFengCollider2);
  RefProperty(cls, "m_LeftEffect", &BattleMainSystem::m_LeftEffect);
  RefProperty(cls, "m_RightEffect", &BattleMainSystem::m_RightEffect);
  RefProperty(cls, "m_CelebrateCamera", &BattleMainSystem::m_CelebrateCamera);
  RefProperty(cls, "m_FootballNet", &BattleMainSystem::m_FootballNet);
  RefProperty(cls, "m_footballSceneObjectManagerObj", &BattleMainSystem::m_footballSceneObjectManagerObj);
}

// The registered models that still exist, by player id.
std::map<std::int32_t, engine::GameObject*> Models(const LocalModelManager& manager) {
  std::map<std::int32_t, engine::GameObject*> models;
  for (const auto& [id, model] : manager.modelDic) {
    if (model) models.emplace(id, model.Get());
  }
  return models;
}

void BindEventBridge(LuaState& state) {
  Class<GameScore>(state, "GameScore")
      .Constructor<>()
      .Property("redScore", &GameScore::redScore)
      .Property("blueScore", &GameScore::blueScore);
  Class<LocalDataManager>(state, "LocalDataManager")
      .Base<engine::Behaviour>()
      .StaticProperty("instance", [] { return LocalDataManager::instance(); })
      .Property("teamFlag", &LocalDataManager::teamFlag)
      .Property("teamIndex", &LocalDataManager::teamIndex)
      .Property("playerId", &LocalDataManager::playerId)
      .Property("roleTypeEnum", &LocalDataManager::roleTypeEnum)
      .Property("roleStandPositionEnum", &LocalDataManager::roleStandPositionEnum)
      .Property("formation", &LocalDataManager::formation)
      .Property("battleServerRegin", &LocalDataManager::battleServerRegin)
      .Property("battleRoomName", &LocalDataManager::battleRoomName)
      .Property("score", &LocalDataManager::score)
      .Method("InitGameData", &LocalDataManager::InitGameData)
      .Method("SetFormation", &LocalDataManager::SetFormation)
      .Method("GameSceneLoadDone", &LocalDataManager::GameSceneLoadDone);
  Class<LocalModelManager>(state, "LocalModelManager")
      .Base<engine::Behaviour>()
      .StaticProperty("instance", [] { return LocalModelManager::instance(); })
      .Property(
          "football", [](const LocalModelManager& m) { return m.football.Get(); },
          [](LocalModelManager& m, engine::GameObject* ball) { m.football = ball; })
      .Property("modelDic", &Models)
      .Method("AddModel", &LocalModelManager::AddModel)
      .Method("GetModel",
              [](const LocalModelManager& m, std::int32_t playerId) { return m.GetModel(playerId); })
      .Method("GetAllModel", &Models)
      .Method("RemoveAllModel", &LocalModelManager::RemoveAllModel);
}

void BindBusPayloads(LuaState& state) {
  Class<ShowOrHideOpUI>(state, "FightCtrl.ShowOrHideOpUI")
      .Constructor<>()
      .Property("show", &ShowOrHideOpUI::show)
      .Property("playerId", &ShowOrHideOpUI::playerId);
  Class<ShowOrHideGiveMeBallLine>(state, "UICanvasGiveMeFootBallLineManager.ShowOrHideGiveMeBallLine")
      .Constructor<>()
      .Property("show", &ShowOrHideGiveMeBallLine::show)
      .Property("playerId", &ShowOrHideGiveMeBallLine::playerId);
  Class<ShowOrHideStandPositionLineSet>(state, "UICanvasStandPositionLineManager.ShowOrHideStandPositionLineSet")
      .Constructor<>()
      .Property("show", &ShowOrHideStandPositionLineSet::show)
      .Property("isFristHalf", &ShowOrHideStandPositionLineSet::isFristHalf)
      .Property("teamFlag", &ShowOrHideStandPositionLineSet::teamFlag)
      .Property("roleStandPositionEnum", &ShowOrHideStandPositionLineSet::roleStandPositionEnum);
  Class<ShowOrHideLocalTeamFlag>(state, "UICanvasTeamFlagLocalManager.ShowOrHideTeamFlag")
      .Constructor<>()
      .Property("show", &ShowOrHideLocalTeamFlag::show)
      .Property("type", &ShowOrHideLocalTeamFlag::type);
  Class<ShowOrHideTeamFlag>(state, "UICanvasTeamFlagManager.ShowOrHideTeamFlag")
      .Constructor<>()
      .Property("playerId", &ShowOrHideTeamFlag::playerId)
      .Property("show", &ShowOrHideTeamFlag::show)
      .Property("type", &ShowOrHideTeamFlag::type);
}

}  // namespace

void BindMatchScriptClasses(LuaState& state) {
  BindMatchViewScriptClasses(state);
  BindBattleMainSystem(state);
  BindEventBridge(state);
  BindBusPayloads(state);
  BindMatchHudScriptClasses(state);
}

}  // namespace Match

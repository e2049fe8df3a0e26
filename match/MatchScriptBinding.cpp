/*
 * Publishes the match's C++ objects to the Lua scripts as classes whose properties and methods
 * forward to the C++ members. BindMatchScriptClasses is the entry point and runs the binding
 * functions one after another on the same state. Small templates turn scene references, shared
 * assets and fixed-point numbers into values a script can hold, and the role and model lists are
 * converted between references and plain pointers. The scene systems are reached through a static
 * instance property, while the plain records have a constructor that scripts can call.
 */
#include "match/MatchScriptBinding.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framesync/SyncNetConfig.h"
#include "framesync/controls/Joystick.h"
#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/wallhit/WallHit.h"
#include "framework/bindings/LuaHelper.h"
#include "framework/netstatus/FramePing.h"
#include "lobby/views/RoleCtrl.h"
#include "match/BattleMainSystem.h"
#include "match/GameMainSystem.h"
#include "match/GameScore.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/audience/NetScripts.h"
#include "match/bindings/HudBinding.h"
#include "match/bindings/MatchBinding.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/config/BattleGameConfig.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballerConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "match/views/GoalAnimatorManager.h"
#include "platform/lua/Class.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/timeline/TimelineDirector.h"
#include "presentation/cameras/CMvcamManager.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// A scene-object field of a scene system, read and written as the object (nil once it is gone).
template <class C, class T>
void RefProperty(Class<C>& cls, const char* name, engine::Ref<T> C::*member) {
  // The member pointer is captured by value, so both lambdas stay valid after this function
  // returns, and one template serves the fields of BattleMainSystem and GameMainSystem alike.
  cls.Property(
      name, [member](const C& system) -> T* { return (system.*member).Get(); },
      [member](C& system, T* object) { system.*member = object; });
}

// A shared asset field of the hub.
template <class T>
void SharedProperty(Class<BattleMainSystem>& cls, const char* name,
                    std::shared_ptr<T> BattleMainSystem::*member) {
  // The getter returns a copy of the shared pointer, so the reader shares ownership and the asset
  // outlives a replacement in the hub for as long as that copy is held.
  cls.Property(
      name, [member](const BattleMainSystem& hub) { return hub.*member; },
      [member](BattleMainSystem& hub, std::shared_ptr<T> value) { hub.*member = std::move(value); });
}

// A fixed-point field of the hub, as a number.
void FixedProperty(Class<BattleMainSystem>& cls, const char* name, physfix::PhysFixed BattleMainSystem::*member) {
  // The number is converted on each access. A write goes through fixed point, so a value that it
  // cannot represent exactly reads back slightly different from what was assigned.
  cls.Property(
      name, [member](const BattleMainSystem& hub) { return (hub.*member).AsDouble(); },
      [member](BattleMainSystem& hub, double value) { hub.*member = physfix::PhysFixed::FromDouble(value); });
}

void BindBattleMainSystem(LuaState& state) {
  // The camera profiles the hub holds, as the scripts pass them around.
  Class<postfx::PostProcessProfile>(state, "PostProcessProfile")
      .Property("name", [](const postfx::PostProcessProfile& p) { return p.GetName(); });
  // The class object is kept in a variable because the helpers called after the chain add their
  // properties to the same registration. Most fields are bound by member pointer; m_IsGameing and
  // CheckIsEmail use lambdas, since the functions behind them are called on the class and take no
  // hub.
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
                // An omitted room calls the one-argument overload and leaves the choice to the
                // hub. An empty string still counts as given: StartGame(1, "") takes the first
                // branch, StartGame(1) the second.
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
      .Method("CheckIsEmail", [](const BattleMainSystem&,
                                 const std::string& email) { return BattleMainSystem::CheckIsEmail(email); })
      .Method("SetTimeScale", &BattleMainSystem::SetTimeScale)
      .Method("SetFootBall", &BattleMainSystem::SetFootBall)
      .Method("SetMainCityFootBallPositionAndAngle", &BattleMainSystem::SetMainCityFootBallPositionAndAngle)
      .Method("SetQiuMenTag", &BattleMainSystem::SetQiuMenTag)
      .Method("SetCameraPro", &BattleMainSystem::SetCameraPro)
      .Method("SetFog", &BattleMainSystem::SetFog);
  // GetBallDis and GetBallHigh are fields, not methods: a script reads and assigns them without a
  // call. The helper is needed because their fixed-point type is not a plain number.
  FixedProperty(cls, "GetBallDis", &BattleMainSystem::GetBallDis);
  FixedProperty(cls, "GetBallHigh", &BattleMainSystem::GetBallHigh);
  FixedProperty(cls, "RoleToBindPosDis", &BattleMainSystem::RoleToBindPosDis);
  // The string is the name the scripts use and the member pointer is the field behind it. The two
  // are paired by hand, so renaming a C++ member leaves the script's name as it was until the
  // string is changed too.
  RefProperty(cls, "m_OpenBallCollider", &BattleMainSystem::m_OpenBallCollider);
  RefProperty(cls, "m_QianFengHouWeiCollider", &BattleMainSystem::m_QianFengHouWeiCollider);
  RefProperty(cls, "m_ZhongFengCollider1", &BattleMainSystem::m_ZhongFengCollider1);
  RefProperty(cls, "m_ZhongFengCollider2", &BattleMainSystem::m_ZhongFengCollider2);
  RefProperty(cls, "m_LeftEffect", &BattleMainSystem::m_LeftEffect);
  RefProperty(cls, "m_RightEffect", &BattleMainSystem::m_RightEffect);
  RefProperty(cls, "m_CelebrateCamera", &BattleMainSystem::m_CelebrateCamera);
  RefProperty(cls, "m_FootballNet", &BattleMainSystem::m_FootballNet);
  RefProperty(cls, "m_footballSceneObjectManagerObj", &BattleMainSystem::m_footballSceneObjectManagerObj);
  RefProperty(cls, "m_FramePing", &BattleMainSystem::m_FramePing);
  RefProperty(cls, "cameraSmoothFollow", &BattleMainSystem::cameraSmoothFollow);
  RefProperty(cls, "cMvcamManager", &BattleMainSystem::cMvcamManager);
  RefProperty(cls, "footBall", &BattleMainSystem::footBall);
  RefProperty(cls, "battleRolePosConfig", &BattleMainSystem::battleRolePosConfig);
  RefProperty(cls, "syncNetConfig", &BattleMainSystem::syncNetConfig);
  RefProperty(cls, "m_LeftQiuMen", &BattleMainSystem::m_LeftQiuMen);
  RefProperty(cls, "m_RightQiuMen", &BattleMainSystem::m_RightQiuMen);
  RefProperty(cls, "m_RedGoal", &BattleMainSystem::m_RedGoal);
  RefProperty(cls, "m_BlueGoal", &BattleMainSystem::m_BlueGoal);
  RefProperty(cls, "physicsSyncNetManager", &BattleMainSystem::physicsSyncNetManager);
  RefProperty(cls, "m_timelineDirector", &BattleMainSystem::m_timelineDirector);
  RefProperty(cls, "m_CamParent", &BattleMainSystem::m_CamParent);
  RefProperty(cls, "m_CelebrateTitle", &BattleMainSystem::m_CelebrateTitle);
  RefProperty(cls, "RightGoal", &BattleMainSystem::RightGoal);
  RefProperty(cls, "LeftGoal", &BattleMainSystem::LeftGoal);
  RefProperty(cls, "m_GameOverWinTeamPos", &BattleMainSystem::m_GameOverWinTeamPos);
  RefProperty(cls, "m_NewRolePos", &BattleMainSystem::m_NewRolePos);
  RefProperty(cls, "m_HitShield", &BattleMainSystem::m_HitShield);
  RefProperty(cls, "m_GUICamera", &BattleMainSystem::m_GUICamera);
  RefProperty(cls, "m_FootBallNetMesh", &BattleMainSystem::m_FootBallNetMesh);
  RefProperty(cls, "m_SunLight", &BattleMainSystem::m_SunLight);
  SharedProperty(cls, "FootballerConfig", &BattleMainSystem::FootballerConfig);
  SharedProperty(cls, "footBallDoorFrameConfig", &BattleMainSystem::footBallDoorFrameConfig);
  SharedProperty(cls, "m_SelectCameraPro", &BattleMainSystem::m_SelectCameraPro);
  SharedProperty(cls, "m_MainCityCameraPro", &BattleMainSystem::m_MainCityCameraPro);
}

// A list of display models as the scripts pass it (models that are gone read as nil).
std::vector<Lobby::RoleCtrl*> RoleModels(const GameMainSystem::Roles& roles) {
  // The list keeps its length and order, because a model that is gone stays as a null entry. Of
  // three roles with the second gone the result is {a, null, c}, so positions still match the
  // stored list. Models() below drops such entries instead.
  std::vector<Lobby::RoleCtrl*> models;
  models.reserve(roles.size());
  for (const auto& role : roles) models.push_back(role.Get());
  return models;
}

std::optional<GameMainSystem::Roles> RoleRefs(const std::optional<std::vector<Lobby::RoleCtrl*>>& models) {
  // No list and an empty list stay distinct: an absent argument gives no value, an empty table
  // gives a value with zero roles. The npcs setter and SetRoleInfo pass that difference on.
  if (!models) return std::nullopt;
  return GameMainSystem::Roles(models->begin(), models->end());
}

void BindGameMainSystem(LuaState& state) {
  ::lua::RegisterEnum(state, "FightType", {{"NormalGame", 1}, {"OneVSOne", 2}, {"MatchingGame", 3}});
  // Script names need not match the C++ ones: a script's Start runs LoadConfig. The role lists go
  // through lambdas because their elements are references, turned into plain pointers on a read
  // and back into references on a write.
  Class<GameMainSystem> cls(state, "GameMainSystem");
  cls.Base<engine::Behaviour>()
      .StaticProperty("Instance", [] { return GameMainSystem::Instance(); })
      .Property(
          "GameGlobalConfig", [](const GameMainSystem& s) { return s.GameGlobalConfig; },
          [](GameMainSystem& s, std::shared_ptr<GameConfig> config) {
            s.GameGlobalConfig = std::move(config);
          })
      .Property(
          "roleMains", [](const GameMainSystem& s) { return RoleModels(s.roleMains); },
          [](GameMainSystem& s, const std::optional<std::vector<Lobby::RoleCtrl*>>& models) {
            // roleMains has no unset state, so nil becomes an empty list: assigning nil and
            // assigning {} both leave it with zero roles.
            s.roleMains = RoleRefs(models).value_or(GameMainSystem::Roles{});
          })
      .Property(
          "npcs",
          [](const GameMainSystem& s) { return s.npcs ? std::optional(RoleModels(*s.npcs)) : std::nullopt; },
          [](GameMainSystem& s, const std::optional<std::vector<Lobby::RoleCtrl*>>& models) {
            // Unlike roleMains, npcs can be unset: nil clears it and it then reads as nil, while
            // {} is stored as a present list with no roles.
            s.npcs = RoleRefs(models);
          })
      .Property("m_CurState", &GameMainSystem::m_CurState)
      .Property("m_SceneName", &GameMainSystem::m_SceneName)
      .Property("m_GameModel", &GameMainSystem::m_GameModel)
      .Method("Start", &GameMainSystem::LoadConfig)
      .Method("StartGame", &GameMainSystem::StartGame)
      .Method("StartGameAction", &GameMainSystem::StartGameAction)
      .Method("SetAllIdle", &GameMainSystem::SetAllIdle)
      .Method("SetRoleOriginalPos", &GameMainSystem::SetRoleOriginalPos)
      // SetRoleInfo() and SetRoleInfo(mainRoleLuaTab, npcLuatab): a missing table is left as it is.
      .Method("SetRoleInfo",
              [](GameMainSystem& s, const std::optional<std::vector<Lobby::RoleCtrl*>>& mainRoles,
                 const std::optional<std::vector<Lobby::RoleCtrl*>>& npcRoles) {
                // Each list is converted on its own, so a script may pass the main roles and leave
                // out the second argument; the NPC list then arrives as no value.
                s.SetRoleInfo(RoleRefs(mainRoles), RoleRefs(npcRoles));
              })
      .Method("SetWangZi", &GameMainSystem::SetWangZi)
      .Method("ExecuteFunc", &GameMainSystem::ExecuteFunc)
      .Method("QuitGameFunc", &GameMainSystem::QuitGameFunc)
      .Method("SetCamera", &GameMainSystem::SetCamera);
  RefProperty(cls, "cameraSmoothFollow", &GameMainSystem::cameraSmoothFollow);
  RefProperty(cls, "footBall", &GameMainSystem::footBall);
  RefProperty(cls, "joystickObj", &GameMainSystem::joystickObj);
  RefProperty(cls, "m_Nets", &GameMainSystem::m_Nets);
  RefProperty(cls, "foot", &GameMainSystem::foot);
  RefProperty(cls, "m_ShowRole", &GameMainSystem::m_ShowRole);
  Class<BattleGameConfig> config(state, "BattleGameConfig");
  config.Constructor<>();
  // VisitFields supplies a name and an accessor for each field, so a field it adds reaches the
  // scripts without a change here, provided it takes an engine::Vector3. The accessor wants a
  // non-const config, hence the const_cast, which serves a read alone. The getter returns by
  // value, so a script has to assign a whole vector back to change the config.
  BattleGameConfig::VisitFields([&](const std::string& name, auto access) {
    config.Property(
        name, [access](const BattleGameConfig& c) { return access(const_cast<BattleGameConfig&>(c)); },
        [access](BattleGameConfig& c, engine::Vector3 v) { access(c) = v; });
  });
  // The two hubs of the match scenes on the framework's script helper.
  Class<Corvane::LuaHelper>(state, "LuaHelper")
      .Static("GetGameMainSystem", [] { return GameMainSystem::Instance(); })
      .Static("GetBattleMainSystem", [] { return BattleMainSystem::Instance(); });
}

// The registered models that still exist, by player id.
std::map<std::int32_t, engine::GameObject*> Models(const LocalModelManager& manager) {
  // A fresh map is built at each call, so adding to or removing from the result does not touch the
  // registry.
  std::map<std::int32_t, engine::GameObject*> models;
  for (const auto& [id, model] : manager.modelDic) {
    // A destroyed model keeps its id in modelDic until the entry is replaced or cleared. With ids
    // 1, 2 and 3 registered and 2 destroyed, the script gets 1 and 3.
    if (model) models.emplace(id, model.Get());
  }
  return models;
}

void BindEventBridge(LuaState& state) {
  Class<GameScore>(state, "GameScore")
      .Constructor<>()
      .Property("redScore", &GameScore::redScore)
      .Property("blueScore", &GameScore::blueScore);
  // No constructor is bound for this manager or for LocalModelManager: both are scene behaviours,
  // which scripts reach through the static instance property. For LocalModelManager that is nil
  // once the scene's manager is destroyed.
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
  // GetModel is overloaded, so a lambda picks the lookup by player id; the one by player slot is
  // not bound here. GetAllModel goes to Models rather than to the member of that name, which
  // returns the live dictionary: scripts get a copy without the destroyed models.
  Class<LocalModelManager>(state, "LocalModelManager")
      .Base<engine::Behaviour>()
      .StaticProperty("instance", [] { return LocalModelManager::instance(); })
      .Property(
          "football", [](const LocalModelManager& m) { return m.football.Get(); },
          [](LocalModelManager& m, engine::GameObject* ball) { m.football = ball; })
      .Property("modelDic", &Models,
                [](LocalModelManager& m, const std::map<std::int32_t, engine::GameObject*>& models) {
                  // Replaces the whole dictionary and wraps each pointer in a reference again.
                  // Models dropped this way are forgotten, not destroyed. RemoveAllModel destroys
                  // just what is registered when it runs, so it has to come before the assignment
                  // if the old models should go.
                  m.modelDic = {models.begin(), models.end()};
                })
      .Method("AddModel", &LocalModelManager::AddModel)
      .Method("GetModel",
              [](const LocalModelManager& m, std::int32_t playerId) { return m.GetModel(playerId); })
      .Method("GetAllModel", &Models)
      .Method("RemoveAllModel", &LocalModelManager::RemoveAllModel);
}

void BindBusPayloads(LuaState& state) {
  // The prefix before the dot exists in the registered name alone, so scripts and C++ know the
  // same record under different names. Each bus record bound here can be constructed by a script
  // and filled field by field.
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
  // The two team-flag records share the last part of their script name and differ by prefix. This
  // one carries no playerId and the next one does, so they are separate C++ types.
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

// The four binding functions above sit in the unnamed namespace and are reached from here alone. A
// new one has to be added to this list, or its classes are never registered.
void BindMatchScriptClasses(LuaState& state) {
  BindMatchViewScriptClasses(state);
  BindBattleMainSystem(state);
  BindGameMainSystem(state);
  BindEventBridge(state);
  BindBusPayloads(state);
  BindMatchHudScriptClasses(state);
}

}  // namespace Match

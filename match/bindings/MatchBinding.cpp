/*
 * Registers with a Lua state the enumerations, id and vector types, configuration objects,
 * animator machines and views that the match scripts work with. BindMatchViewScriptClasses is the
 * single entry point: it passes the same state through the file-local steps in turn and ends with
 * the audience binding. Plain members are bound by member pointer, while lambdas stand where a
 * value must change form, such as an engine reference read as an object pointer or a shared record
 * copied on assignment. Lists of scene objects pass through Objects and Refs, which script arrays
 * are read from and written back by.
 */
#include "match/bindings/MatchBinding.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "framesync/roles/ShotCheckArea.h"
#include "match/animator/FSMAnimatorManagerBase.h"
#include "match/animator/FSMAnimatorManagerRoleBase.h"
#include "match/bindings/AudienceBinding.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "match/views/GoalAnimatorManager.h"
#include "match/views/RoleManager.h"
#include "match/views/ShootBallCheckAreaCollider.h"
#include "platform/lua/Class.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {
namespace {

using ::lua::Class;
using ::lua::LuaState;
using GameObjectRefs = std::vector<engine::Ref<engine::GameObject>>;

// The animator state ids are positions in kQFSMAnimatorNames: entry 0 is registered with value 0,
// entry 1 with value 1, and so on. Reordering that table therefore changes the numbers the scripts
// see. The other enumerations are written out by hand.
void BindEnums(LuaState& state) {
  std::vector<std::pair<std::string, double>> states;
  for (int i = 0; i < Sim::kQFSMAnimatorStateCount; ++i)
    states.emplace_back(std::string(Sim::kQFSMAnimatorNames[static_cast<std::size_t>(i)]), i);
  ::lua::RegisterEnum(state, "QFSMAnimatorEnum", states);
  ::lua::RegisterEnum(state, "RoleTypeEnum", {{"FootBall", 0}, {"Kestrovan", 1}});
  ::lua::RegisterEnum(state, "RoleyType", {{"mainRole", 0}, {"NPC", 1}, {"NPCKeeper", 2}});
  // One list serves both flag managers. Its numbers repeat those of LocalTeamFlagType and
  // TeamFlagType in MatchBusPayloads.h, where Self is 0, MyTeam 1 and Enemy 2, and nothing ties
  // them together at compile time, so a change there must be repeated here.
  const std::vector<std::pair<std::string, double>> flagTypes{{"Self", 0}, {"MyTeam", 1}, {"Enemy", 2}};
  ::lua::RegisterEnum(state, "UICanvasTeamFlagManager.Type", flagTypes);
  ::lua::RegisterEnum(state, "UICanvasTeamFlagLocalManager.Type", flagTypes);
}

// The simulation framework's value ids that the role view's Init takes.
void BindSimValues(LuaState& state) {
  // Scripts make both id types through a static New. The numbers go into the value as given, with
  // no range check at this point.
  Class<simfw::PlayerSlot>(state, "PlayerSlot")
      .Static("New", [](int raw) { return simfw::PlayerSlot{raw}; })
      .Property("raw", &simfw::PlayerSlot::raw);
  Class<simfw::EntityHandle>(state, "EntityHandle")
      .Static("New", [](std::uint32_t index, std::uint32_t version) { return simfw::EntityHandle{index, version}; })
      .Property("index", &simfw::EntityHandle::index)
      .Property("version", &simfw::EntityHandle::version);
  // Positions of the frame-sync path, read as numbers (scripts only show them).
  Class<physfix::PhysVector3>(state, "PhysVector3")
      .Property("x", [](const physfix::PhysVector3& v) { return v.x.AsFloat(); },
                [](physfix::PhysVector3& v, float x) { v.x = physfix::PhysFixed::FromFloat(x); })
      .Property("y", [](const physfix::PhysVector3& v) { return v.y.AsFloat(); },
                [](physfix::PhysVector3& v, float y) { v.y = physfix::PhysFixed::FromFloat(y); })
      .Property("z", [](const physfix::PhysVector3& v) { return v.z.AsFloat(); },
                [](physfix::PhysVector3& v, float z) { v.z = physfix::PhysFixed::FromFloat(z); });
}

// A list of scene objects as scripts see it: an array of objects (destroyed ones as nil).
std::vector<engine::GameObject*> Objects(const GameObjectRefs& refs) {
  // A null is pushed rather than skipped, so index i of the result is index i of refs: three
  // references with the second object destroyed give {a, null, c}.
  std::vector<engine::GameObject*> objects;
  objects.reserve(refs.size());
  for (const auto& ref : refs) objects.push_back(ref.Get());
  return objects;
}
// The reverse of Objects. An iterator does not convert to a Ref, so the braces select the vector's
// range constructor, which builds one Ref from each pointer. Null pointers keep their place, and
// the length stays the same.
GameObjectRefs Refs(const std::vector<engine::GameObject*>& objects) { return {objects.begin(), objects.end()}; }

// Binds the configuration types. Where a class lists its own fields, through VisitFields or
// kFields, the properties are generated from that list, so a field added there reaches the scripts
// without an edit here. The fields of FootballerConfig and its nested records are named one by one
// and do need an edit.
void BindConfig(LuaState& state) {
  Class<GameConfig> gameConfig(state, "GameConfig");
  // The generic lambda is instantiated for each accessor type. Value is the accessor's result with
  // the reference removed, so the getter returns a copy of the field and the setter takes its
  // argument by value.
  GameConfig::VisitFields([&](std::string_view name, auto access) {
    using Value = std::remove_reference_t<decltype(access(std::declval<GameConfig&>()))>;
    // The accessor accepts only a mutable GameConfig, hence the cast in the getter, which does
    // nothing but read. Both lambdas capture the accessor by value because they outlive this
    // visit.
    gameConfig.Property(name, [access](const GameConfig& c) -> Value { return access(const_cast<GameConfig&>(c)); },
                        [access](GameConfig& c, Value v) { access(c) = v; });
  });

  using FC = FootballerConfig;
  Class<FC::ClampDis>(state, "FootballerConfig.ClampDis")
      .Property("Normal", &FC::ClampDis::Normal)
      .Property("BaiBuChuanYang", &FC::ClampDis::BaiBuChuanYang);
  Class<FC::SiteScope>(state, "FootballerConfig.SiteScope")
      .Property("FullInGoal", &FC::SiteScope::FullInGoal)
      .Property("HalfGround", &FC::SiteScope::HalfGround)
      .Property("FullGround", &FC::SiteScope::FullGround);
  Class<FC::SiteScopeTurnAngleDebuffer>(state, "FootballerConfig.SiteScopeTurnAngleDebuffer")
      .Property("maxTurnAngle", &FC::SiteScopeTurnAngleDebuffer::maxTurnAngle)
      .Property("maxPrecisionDebuffer", &FC::SiteScopeTurnAngleDebuffer::maxPrecisionDebuffer);
  Class<FC::FootBallRigBodyAttr>(state, "FootballerConfig.FootBallRigBodyAttr")
      .Property("mass", &FC::FootBallRigBodyAttr::mass)
      .Property("drag", &FC::FootBallRigBodyAttr::drag)
      .Property("angularDrag", &FC::FootBallRigBodyAttr::angularDrag)
      .Property("maxAngularVelocity", &FC::FootBallRigBodyAttr::maxAngularVelocity);
  Class<FC::ShootBallForceVateFormPower>(state, "FootballerConfig.ShootBallForceVateFormPower")
      .Property("f1", &FC::ShootBallForceVateFormPower::f1)
      .Property("f2", &FC::ShootBallForceVateFormPower::f2)
      .Property("f3", &FC::ShootBallForceVateFormPower::f3)
      .Property("f4", &FC::ShootBallForceVateFormPower::f4);
  // Kept in a variable because the float fields are added in a loop below. Of the nested records
  // bound here, this is the one given a constructor, so scripts can create a RoleAttr themselves.
  Class<FC::RoleAttr> roleAttr(state, "FootballerConfig.RoleAttr");
  roleAttr.Constructor<>().Property("id", &FC::RoleAttr::id).Property("name", &FC::RoleAttr::name);
  // The table's pointer type admits only float members; a field of another type needs its own
  // Property call.
  for (const auto& [name, field] : std::initializer_list<std::pair<const char*, float FC::RoleAttr::*>>{
           {"DaiQiuSpeed", &FC::RoleAttr::DaiQiuSpeed}, {"DaiQiuRotate", &FC::RoleAttr::DaiQiuRotate},
           {"FastDaiQiuSpeed", &FC::RoleAttr::FastDaiQiuSpeed}, {"FastDaiQiuRotate", &FC::RoleAttr::FastDaiQiuRotate},
           {"RunSpeed", &FC::RoleAttr::RunSpeed}, {"RunRotate", &FC::RoleAttr::RunRotate},
           {"FastRunSpeed", &FC::RoleAttr::FastRunSpeed}, {"FastRunRotate", &FC::RoleAttr::FastRunRotate},
           {"ChanQiuSpeed", &FC::RoleAttr::ChanQiuSpeed}, {"ChanQiuRadius", &FC::RoleAttr::ChanQiuRadius},
           {"ChanQiuStrength", &FC::RoleAttr::ChanQiuStrength}, {"ShootPower", &FC::RoleAttr::ShootPower},
           {"GrabFootballDis", &FC::RoleAttr::GrabFootballDis}, {"GrabFootballAngle", &FC::RoleAttr::GrabFootballAngle},
           {"GrabFootballRunSpeed", &FC::RoleAttr::GrabFootballRunSpeed},
           {"GrabFootballWalkSpeed", &FC::RoleAttr::GrabFootballWalkSpeed}}) {
    roleAttr.Property(name, field);
  }

  // A record field: the config's own record, so writes through it stay; assigning copies one in.
  const auto record = [](auto member) {
    using Record = typename std::remove_reference_t<decltype(std::declval<FC&>().*member)>::element_type;
    // Assignment replaces the shared pointer instead of writing into the old record. A script that
    // fetched clampDis before the assignment still holds the earlier record, and its writes no
    // longer reach the config. Likewise, later changes to the object that was assigned stay
    // outside, since a copy was taken.
    return std::pair([member](const FC& c) { return c.*member; },
                     [member](FC& c, const Record& r) { c.*member = std::make_shared<Record>(r); });
  };
  Class<FC> footballer(state, "FootballerConfig");
  footballer.Property("roleIdList", &FC::roleIdList)
      .Property("roleNameList", &FC::roleNameList)
      .Property("roleAttrList", &FC::roleAttrList)
      .Property("K", &FC::K)
      .Method("UpdateInfo", &FC::UpdateInfo)
      .Method("GetRoleAttr",
              [](const FC& c, std::int32_t id) {
                // The row is copied into an optional, so a script edits its own array and not the
                // config's. A null row becomes an empty optional instead of being dereferenced.
                const std::vector<float>* row = c.GetRoleAttr(id);
                return row != nullptr ? std::optional(*row) : std::nullopt;
              })
      .Method("GetRoleName", &FC::GetRoleName)
      .Static("GetRoleAttrFormLuaLayout", &FC::GetRoleAttrFormLuaLayout)
      .Static("GetRoleNameFormLuaLayout", &FC::GetRoleNameFormLuaLayout);
  // Splits the pair made by record into the getter and setter that Property expects. It captures
  // footballer and record by reference, so it must not be used after this function returns.
  const auto bindRecord = [&](const char* name, auto member) {
    const auto [get, set] = record(member);
    footballer.Property(name, get, set);
  };
  bindRecord("clampDis", &FC::clampDis);
  bindRecord("siteScope", &FC::siteScope);
  bindRecord("siteScopeTurnAngleDebuffer", &FC::siteScopeTurnAngleDebuffer);
  bindRecord("footBallRigBodyAttr", &FC::footBallRigBodyAttr);
  bindRecord("shootBallForceVateFormPower", &FC::shootBallForceVateFormPower);

  Class<FootBallDoorFrameConfig> doorFrame(state, "FootBallDoorFrameConfig");
  // The visitor supplies a pointer to a Vector3 member, so the type fits every field it passes and
  // no separate getter or setter is needed.
  FootBallDoorFrameConfig::VisitFields([&](const char* name, engine::Vector3 FootBallDoorFrameConfig::*field) {
    doorFrame.Property(name, field);
  });

  Class<BattleRolePosConfig> rolePos(state, "BattleRolePosConfig");
  rolePos.Base<engine::Behaviour>();
  // This is the table that ReadProperties also walks, so a field has one name for both the
  // templates and the scripts.
  for (const auto& [name, field] : BattleRolePosConfig::kFields) rolePos.Property(name, field);

  // Builds the accessor pair for one list of scene objects. Each read makes a new array, so
  // appending to the array a script received leaves the component unchanged; the script has to
  // assign the whole array back, which replaces the old list.
  const auto objects = [](GameObjectRefs FootballSceneObjectManager::*member) {
    return std::pair([member](const FootballSceneObjectManager& m) { return Objects(m.*member); },
                     [member](FootballSceneObjectManager& m, const std::vector<engine::GameObject*>& v) {
                       m.*member = Refs(v);
                     });
  };
  Class<FootballSceneObjectManager> scene(state, "FootballSceneObjectManager");
  // The goals are stored as engine references. The getters unwrap them, so a destroyed goal reads
  // as nil, and the setters make the reference point at another object.
  scene.Base<engine::Behaviour>()
      .Property("redGoal", [](const FootballSceneObjectManager& m) { return m.redGoal.Get(); },
                [](FootballSceneObjectManager& m, engine::GameObject* o) { m.redGoal = o; })
      .Property("blueGoal", [](const FootballSceneObjectManager& m) { return m.blueGoal.Get(); },
                [](FootballSceneObjectManager& m, engine::GameObject* o) { m.blueGoal = o; });
  for (const auto& [name, member] : std::initializer_list<std::pair<const char*, GameObjectRefs FootballSceneObjectManager::*>>{
           {"redGoalBrid", &FootballSceneObjectManager::redGoalBrid},
           {"blueGoalBrid", &FootballSceneObjectManager::blueGoalBrid},
           {"footballNet", &FootballSceneObjectManager::footballNet}}) {
    const auto [get, set] = objects(member);
    scene.Property(name, get, set);
  }
}

// Binds the animator, then the state objects, then the machines whose properties hand out both.
// The role machine comes after its base class.
void BindAnimator(LuaState& state) {
  // The engine's animator, as the scripts drive the upper-body layer of a hero with it.
  Class<engine::Animator>(state, "Animator")
      .Base<engine::Behaviour>()
      .Method("GetBool", [](const engine::Animator& a, std::string_view name) { return a.GetBool(name); })
      .Method("SetBool", [](engine::Animator& a, std::string_view name, bool value) { a.SetBool(name, value); })
      .Method("GetFloat", [](const engine::Animator& a, std::string_view name) { return a.GetFloat(name); })
      .Method("SetFloat", [](engine::Animator& a, std::string_view name, float value) { a.SetFloat(name, value); })
      .Method("GetLayerIndex", [](const engine::Animator& a, std::string_view layer) { return a.GetLayerIndex(layer); })
      .Method("GetLayerWeight", &engine::Animator::GetLayerWeight)
      .Method("SetLayerWeight", &engine::Animator::SetLayerWeight)
      .Method("Play", [](engine::Animator& a, std::string_view state, int layer) { a.Play(state, layer); });

  // A state object as the machine's current state and its registry show it.
  Class<FSMAnimatorBase>(state, "FSMAnimatorBase")
      .Property("state", [](const FSMAnimatorBase& s) { return s.state; })
      .Property("stateStr", [](const FSMAnimatorBase& s) { return std::string(s.stateStr); });
  using Base = FSMAnimatorManagerBase;
  // Scripts construct a machine from a game object. The setters for animatorGameObject and
  // animator each assign just their own field, so pointing the machine at another object does not
  // switch its animator as well; a script must set both.
  Class<Base>(state, "FSMAnimatorManagerBase")
      .Constructor<engine::GameObject*>()
      .Method("ChangeState", [](Base& m, Sim::QFSMAnimatorEnum next) { return m.ChangeState(next); })
      .Method("Update", [](Base& m) { m.Update(); })
      .Property("afterFSMState", &Base::afterFSMState)
      .Property("currentFSMState", &Base::currentFSMState)
      .Property(
          "animatorGameObject", [](const Base& m) { return m.animatorGameObject.Get(); },
          [](Base& m, engine::GameObject* o) { m.animatorGameObject = o; })
      .Property(
          "animator", [](const Base& m) { return m.animator.Get(); },
          [](Base& m, engine::Animator* a) { m.animator = a; })
      // Only a state object of the machine's own registry (or nil) can be made current.
      .Property(
          "currentFSMAnimator", [](const Base& m) { return m.currentFSMAnimator; },
          [](Base& m, FSMAnimatorBase* s) {
            // The pointer stored here does not own the state object; the registry of a machine
            // does. A state taken from machine B and assigned to machine A has a back pointer to
            // B, so it is logged and A keeps its current state. Otherwise A would depend on how
            // long B lives. Nil skips the check and clears the current state.
            if (s != nullptr && s->fSMAnimatorManagerBase != &m) {
              spdlog::error("currentFSMAnimator: state {} is not one of this machine's", s->stateStr);
              return;
            }
            // Only the current object changes. ChangeState is not run, and currentFSMState and
            // afterFSMState keep their values, so a script using this setter must keep them in
            // step itself.
            m.currentFSMAnimator = s;
          })
      .Property("fSMAnimatorBaseDic", [](const Base& m) {
        // Scripts get a snapshot of the registry with plain pointers. Adding or removing entries
        // in it does not alter the machine, but the state objects in it are the live ones. There
        // is no setter, so the registry cannot be replaced from a script.
        std::map<Sim::QFSMAnimatorEnum, FSMAnimatorBase*> states;
        for (const auto& [id, object] : m.fSMAnimatorBaseDic) states.emplace(id, object.get());
        return states;
      });
  // Adds just a constructor; the methods and properties come from the base registration above.
  Class<FSMAnimatorManagerRoleBase>(state, "FSMAnimatorManagerRoleBase")
      .Base<Base>()
      .Constructor<engine::GameObject*>();
}

void BindViews(LuaState& state) {
  // Setting fSMAnimatorManager takes a shared pointer from the machine itself, so the role shares
  // ownership and the machine survives the script dropping it. That requires a machine already
  // owned by a shared pointer, since shared_from_this throws otherwise. The two nearest-role
  // properties are engine references instead and keep no role alive.
  Class<RoleManager>(state, "RoleManager")
      .Base<engine::Behaviour>()
      .Method("Init", &RoleManager::Init)
      .Method("InitCamera", &RoleManager::InitCamera)
      .Method("ShowRoleFlagColorOutLine", &RoleManager::ShowRoleFlagColorOutLine)
      .Method("SetRoleFlagColorOutLine", &RoleManager::SetRoleFlagColorOutLine)
      .Method("UpdateAnimator", [](RoleManager& r, simfw::PlayerSlot slot, std::int32_t state) {
        // UpdateAnimator takes an event record, so it is assembled here from the script's two
        // arguments. Only playerRef and state are set, and the state number is passed on without a
        // check against the known states.
        Sim::EventFSMAnimator event;
        event.playerRef = slot;
        event.state = state;
        r.UpdateAnimator(event);
      })
      .Static("ShowTeamFlag", &RoleManager::ShowTeamFlag)
      .Static("ShowLocalTeamFlag", &RoleManager::ShowLocalTeamFlag)
      .Static("UpdateLocalTeamFlag", &RoleManager::UpdateLocalTeamFlag)
      .Static("UpdateTeamFlag", &RoleManager::UpdateTeamFlag)
      .Static("UpdatePhysicsShow", &RoleManager::UpdatePhysicsShow)
      .Property("playerRef", &RoleManager::playerRef)
      .Property("entityRef", &RoleManager::entityRef)
      .Property("playerId", &RoleManager::playerId)
      .Property("roleTypeEnum", &RoleManager::roleTypeEnum)
      .Property("roleStandPositionEnum", &RoleManager::roleStandPositionEnum)
      .Property("fSMAnimatorManager", [](const RoleManager& r) { return r.fSMAnimatorManager; },
                [](RoleManager& r, FSMAnimatorManagerBase& m) { r.fSMAnimatorManager = m.shared_from_this(); })
      .Property("teamFlag", &RoleManager::teamFlag)
      .Property("teamIndex", &RoleManager::teamIndex)
      .Property("minTeamRoleManager", [](const RoleManager& r) { return r.minTeamRoleManager.Get(); },
                [](RoleManager& r, RoleManager* m) { r.minTeamRoleManager = m; })
      .Property("minEnemyRoleManager", [](const RoleManager& r) { return r.minEnemyRoleManager.Get(); },
                [](RoleManager& r, RoleManager* m) { r.minEnemyRoleManager = m; });
  // The frame-sync path's view of it (LeadCtrl.m_ShootBallCheckAreaCollider); the frame-sync binding,
  // which runs later, adds to the same class.
  Class<FrameSync::ShotCheckArea>(state, "FrameSync.ShotCheckArea").Base<engine::Behaviour>();
  // The collider list follows the same rules as the scene object lists: reads are copies,
  // destroyed objects stay in place as nil, and an assignment replaces everything.
  Class<ShootBallCheckAreaCollider>(state, "ShootBallCheckAreaCollider")
      .Base<FrameSync::ShotCheckArea>()
      .Property(
          "gameObjectColliderList",
          [](const ShootBallCheckAreaCollider& c) { return Objects(c.gameObjectColliderList); },
          [](ShootBallCheckAreaCollider& c, const std::vector<engine::GameObject*>& v) {
            c.gameObjectColliderList = Refs(v);
          });
  Class<GoalAnimatorManager>(state, "GoalAnimatorManager")
      .Base<engine::Behaviour>()
      .Method("PlayGoalAnimator", &GoalAnimatorManager::PlayGoalAnimator);
}

}  // namespace

// Must run after the framework's step, because the Base calls for engine::Behaviour refer to a
// class registered there.
void BindMatchViewScriptClasses(LuaState& state) {
  BindEnums(state);
  BindSimValues(state);
  BindConfig(state);
  BindAnimator(state);
  BindViews(state);
  // The audience classes are part of this step, so a caller that also ran their binding would
  // register them twice.
  BindAudienceScriptClasses(state);
}

}  // namespace Match

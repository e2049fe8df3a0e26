/*
 * Registers the frame-sync classes with the Lua state in five groups, run in turn by
 * BindFramesyncScriptClasses. Within a group a base class is registered before the classes that
 * name it, and a handle is kept in a variable where RefProperty or another helper still has to
 * extend it. Plain fields and methods are bound by member pointer; lambdas stand in where a script
 * needs a different shape, such as a list of ids instead of a map, or a game object instead of a
 * collision. State machines are created here as shared pointers, which the m_fsm setter relies on.
 */
#include "framesync/bindings/FramesyncBinding.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framesync/RoleState.h"
#include "framesync/SyncNetConfig.h"
#include "framesync/bindings/ControlsBinding.h"
#include "framesync/bindings/FixedOperators.h"
#include "framesync/bindings/RefProperty.h"
#include "framesync/controls/Joystick.h"
#include "framesync/math/Fixed3.h"
#include "framesync/math/MathFixed.h"
#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/physics/ScenePhysicalSyncNetObjectManager.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/ShotCheckArea.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/wallhit/MainHitShield.h"
#include "framesync/wallhit/WallHit.h"
#include "platform/lua/Class.h"
#include "platform/physfix/scene/PhysCollision.h"
#include "platform/physfix/scene/PhysRigidBody.h"

namespace FrameSync {
namespace {

using ::lua::Class;
using ::lua::LuaState;

void BindFixedPoint(LuaState& state) {
  auto number = Class<FixedNumber>(state, "FixedNumber");
  // New takes a value and FromRaw takes the stored bits: New(2) uses the int form, 2 << 16, so it
  // equals FromRaw(131072), while FromRaw(2) is a tiny fraction. SetValue also takes raw bits.
  // Lerp and the vector functions below want FixedNumber arguments, not plain numbers as New does.
  number.Static("New", [](double x) { return FixedFromScript(x); })
      .Static("FromRaw", [](std::int64_t raw) { return FixedNumber::FromRaw(raw); })
      .Static("Precision", &FixedNumber::Precision)
      .Static("Max", [] { return FixedNumber::Max(); })
      .Static("MaxValue", &FixedNumber::MaxValue)
      .Static("Lerp",
              [](FixedNumber& a, FixedNumber& b, FixedNumber& t) { return FixedNumber::Lerp(a, b, t); })
      .Method("GetValue", &FixedNumber::GetValue)
      .Method("SetValue", [](FixedNumber& n, std::int64_t raw) { return n.SetValue(raw); })
      .Method("ToFloat", &FixedNumber::ToFloat)
      .Method("ToInt", &FixedNumber::ToInt)
      .Method("ToString", &FixedNumber::ToString)
      .Method("Equals", [](const FixedNumber& a, const FixedNumber& b) { return a.Equals(b); })
      .Method("Abs", [](const FixedNumber& a) { return a.Abs(); })
      .Method("Sqrt", [](const FixedNumber& a) { return a.Sqrt(); });
  auto v2 = Class<Fixed2>(state, "Fixed2");
  v2.Static("New", [](FixedNumber& x, FixedNumber& y) { return Fixed2(x, y); })
      .Static("GetV2", [](FixedNumber& x, FixedNumber& y) { return Fixed2::GetV2(x, y); })
      .Static("Parse", [](FixedNumber& degrees) { return Fixed2::Parse(degrees); })
      .Property("x", &Fixed2::x)
      .Property("y", &Fixed2::y)
      .Method("Dot", [](const Fixed2& a, const Fixed2& b) { return a.Dot(b); })
      .Method("normalized", &Fixed2::normalized)
      .Method("Rotate", [](const Fixed2& v, FixedNumber& degrees) { return v.Rotate(degrees); })
      .Method("ToRotation", &Fixed2::ToRotation)
      .Method("ToVector3", &Fixed2::ToVector3)
      .Method("ToString", &Fixed2::ToString);
  auto v3 = Class<Fixed3>(state, "Fixed3");
  v3.Static("New", [](FixedNumber& x, FixedNumber& y, FixedNumber& z) { return Fixed3(x, y, z); })
      .Property("x", &Fixed3::x)
      .Property("y", &Fixed3::y)
      .Property("z", &Fixed3::z)
      .Method("Dot", [](const Fixed3& a, const Fixed3& b) { return a.Dot(b); })
      .Method("ToVector3", &Fixed3::ToVector3)
      .Method("ToString", &Fixed3::ToString);
  // Adds the operators to the three classes registered above through the same handles, which is
  // why they are kept in variables until here. Scripts can then mix a FixedNumber with a plain
  // number in arithmetic, though not in the named functions.
  BindFixedOperators(number, v2, v3);
}

void BindRoleStates(LuaState& state) {
  std::vector<std::pair<std::string, double>> values;
  // A state's script value is its position in kRoleStateNames, so the third name becomes 2. The
  // order of that array must therefore match the native enum, whose values cross to scripts as
  // plain ints; a name inserted in the middle would shift every later one.
  for (std::size_t i = 0; i < kRoleStateNames.size(); ++i)
    values.emplace_back(std::string(kRoleStateNames[i]), static_cast<double>(i));
  ::lua::RegisterEnum(state, "RoleState", values);

  // New must create the manager with make_shared: the m_fsm setter in BindControllers calls
  // shared_from_this, which throws on an object that no shared_ptr owns.
  Class<SyncRoleFSMMgr>(state, "SyncRoleFSMMgr")
      .Static("New", [](CtrlBase* ctrl) { return std::make_shared<SyncRoleFSMMgr>(ctrl); })
      .Property("CurrRoleCtrl", &SyncRoleFSMMgr::CurrRoleCtrl)
      .Property("CurrRoleStateEnum", &SyncRoleFSMMgr::CurrRoleStateEnum)
      .Property("PreRoleStateEnum", &SyncRoleFSMMgr::PreRoleStateEnum)
      .Property("NextRoleStateEnum", &SyncRoleFSMMgr::NextRoleStateEnum)
      .Property("startStateNetFrameDic",
                std::function<std::vector<int>(SyncRoleFSMMgr&)>([](SyncRoleFSMMgr& m) {
                  // Despite the property's name, scripts get a fresh list of the state ids that
                  // have a start frame, not a map. The frames themselves are left out and are read
                  // one at a time with GetStartStateNetFrame. Editing the list does not change the
                  // manager, and SetStartStateNetFrame is the way to write. An empty map gives an
                  // empty list.
                  std::vector<int> ids;
                  for (const auto& [id, frame] : m.startStateNetFrameDic) ids.push_back(static_cast<int>(id));
                  return ids;
                }))
      .Property("RegisteredStates", std::function<std::vector<int>(SyncRoleFSMMgr&)>([](SyncRoleFSMMgr& m) {
                  // RegisteredStates has no field of that name; it is built from the keys of
                  // m_RoleStateDic on each read. The state objects stay native, and scripts see
                  // just the ids, with the same numbers as the RoleState enum.
                  std::vector<int> ids;
                  for (const auto& [id, s] : m.m_RoleStateDic) ids.push_back(static_cast<int>(id));
                  return ids;
                }))
      .Method("ChangeState", &SyncRoleFSMMgr::ChangeState)
      .Method("OnUpdate", &SyncRoleFSMMgr::OnUpdate)
      .Method("GetStartStateNetFrame", &SyncRoleFSMMgr::GetStartStateNetFrame)
      .Method("SetStartStateNetFrame", &SyncRoleFSMMgr::SetStartStateNetFrame)
      .Method("IsCanChangeXiaoSuiBuPaoPu", &SyncRoleFSMMgr::IsCanChangeXiaoSuiBuPaoPu)
      .Method("IsNotCanChangeShoot", &SyncRoleFSMMgr::IsNotCanChangeShoot)
      .Method("IsNotCanChanQiu", &SyncRoleFSMMgr::IsNotCanChanQiu)
      .Method("ChangeStateSyncNet",
              [](SyncRoleFSMMgr& m, const std::vector<::lua::LuaValue>& val) {
                return m.ChangeStateSyncNet(val);
              })
      .Method("ChanQiuDirection", &SyncRoleFSMMgr::ChanQiuDirection);
  // Inherits the bound members through Base, but needs its own New so that the object made is of
  // the derived type. Its shared_from_this still yields a pointer to the base, so it can be
  // assigned to m_fsm as well.
  Class<SyncRoleFSMMgrByKestrovan>(state, "SyncRoleFSMMgrByKestrovan")
      .Base<SyncRoleFSMMgr>()
      .Static("New", [](CtrlBase* ctrl) { return std::make_shared<SyncRoleFSMMgrByKestrovan>(ctrl); });
  Class<SyncRoleFSMMgrFactory>(state, "SyncRoleFSMMgrFactory").Static("Init", &SyncRoleFSMMgrFactory::Init);
}

void BindControllers(LuaState& state) {
  // The HUD markers the controllers hold (the match HUD's arrows and lines).
  Class<AimArrow>(state, "FrameSync.AimArrow")
      .Base<engine::Behaviour>()
      .Method("SetUIShow", &AimArrow::SetUIShow)
      .Method("SetHeight", &AimArrow::SetHeight)
      .Method("SetRotate", &AimArrow::SetRotate)
      .Method("SetRotateNoLerp", &AimArrow::SetRotateNoLerp);
  Class<AimLine>(state, "FrameSync.AimLine").Base<engine::Behaviour>().Method("ChangeState", &AimLine::ChangeState);
  auto base = Class<CtrlBase>(state, "CtrlBase");
  base.Base<engine::Behaviour>()
      .Property("m_fsm", std::function<std::shared_ptr<SyncRoleFSMMgr>(CtrlBase&)>([](CtrlBase& c) {
                  // Returns a shared owner and not a raw pointer, so a manager held through this
                  // result outlives a later change of the controller's m_fsm.
                  return c.m_fsm;
                }),
                std::function<void(CtrlBase&, SyncRoleFSMMgr*)>([](CtrlBase& c, SyncRoleFSMMgr* fsm) {
                  // Assigning nil's null pointer drops the controller's share. Otherwise
                  // shared_from_this joins the ownership that New began; building a new shared_ptr
                  // from the raw pointer would start a second count and delete the manager twice.
                  c.m_fsm = fsm != nullptr ? fsm->shared_from_this() : nullptr;
                }))
      .Property("m_PlayerId", &CtrlBase::m_PlayerId)
      .Property("m_SelectRoleId", &CtrlBase::m_SelectRoleId)
      .Property("m_TeamIndex", &CtrlBase::m_TeamIndex)
      .Property("m_PreTeamIndex", &CtrlBase::m_PreTeamIndex)
      .Property("m_RoomOwnerFlag", &CtrlBase::m_RoomOwnerFlag)
      .Property("m_TeamFlag", &CtrlBase::m_TeamFlag)
      .Property("m_RoomId", &CtrlBase::m_RoomId)
      .Property("m_playerName", &CtrlBase::m_playerName)
      .Property("bindFootBall", &CtrlBase::bindFootBall)
      .Property("interceptionSuccess", &CtrlBase::interceptionSuccess)
      .Method("TingQiu", &CtrlBase::TingQiu)
      .Method("SetFootParent", &CtrlBase::SetFootParent)
      .Method("ShootBall", &CtrlBase::ShootBall)
      .Method("SetBodyBoxCollider", &CtrlBase::SetBodyBoxCollider)
      .Method("SetFootBoxCollider", &CtrlBase::SetFootBoxCollider)
      .Method("SetBigLegBoxCollider", &CtrlBase::SetBigLegBoxCollider)
      .Method("ChanQiuEffectStart", &CtrlBase::ChanQiuEffectStart)
      .Method("BeiFallEffect", &CtrlBase::BeiFallEffect)
      .Method("FancyFootBall", &CtrlBase::FancyFootBall)
      .Method("CoverEffectShow", &CtrlBase::CoverEffectShow)
      .Method("ShiXueEffectShow", &CtrlBase::ShiXueEffectShow)
      .Method("JueMingEffectShow", &CtrlBase::JueMingEffectShow)
      .Method("YingZiEffectShow", &CtrlBase::YingZiEffectShow)
      .Method("BaiBuChuanYangShow", &CtrlBase::BaiBuChuanYangShow)
      .Method("ShootXuLiEffect", &CtrlBase::ShootXuLiEffect)
      .Method("ColliderCheck", &CtrlBase::ColliderCheck)
      .Method("GetColliderRange", &CtrlBase::GetColliderRange)
      .Method("GetTackleDic", &CtrlBase::GetTackleDic)
      .Method("ClearColliderList", &CtrlBase::ClearColliderList);
  // Hooks the scripts call on both controllers that have no native effect.
  for (const char* hook : {"LateLuoDiEffect", "BenPaoDaiQiuShootBall", "PassBall", "JumpEffect", "LoadEffect"})
    base.Method(hook, [](CtrlBase&) {});
  // LeadCtrl and SyncCtrl name CtrlBase as their base, so a reference both controllers have is
  // bound once, here. Those that belong to one controller are bound on its own handle further
  // down.
  RefProperty(base, "m_anim", &CtrlBase::m_anim);
  RefProperty(base, "m_char", &CtrlBase::m_char);
  RefProperty(base, "m_CurCircle", &CtrlBase::m_CurCircle);
  RefProperty(base, "m_CurCircleOfMyTeam", &CtrlBase::m_CurCircleOfMyTeam);
  RefProperty(base, "m_CurCircleOfOtherTeam", &CtrlBase::m_CurCircleOfOtherTeam);
  RefProperty(base, "m_BallTarget", &CtrlBase::m_BallTarget);
  RefProperty(base, "footleft", &CtrlBase::footleft);
  RefProperty(base, "footright", &CtrlBase::footright);
  RefProperty(base, "m_Joy", &CtrlBase::m_Joy);
  RefProperty(base, "m_char", &CtrlBase::m_char);
  RefProperty(base, "m_CoverEffect", &CtrlBase::m_CoverEffect);
  RefProperty(base, "dyncmalAnimationClipAssetManager", &CtrlBase::dyncmalAnimationClipAssetManager);
  RefProperty(base, "m_CurEffect", &CtrlBase::m_CurEffect);
  RefProperty(base, "m_CurFireEffect", &CtrlBase::m_CurFireEffect);
  RefProperty(base, "m_CurChanQiuEffect", &CtrlBase::m_CurChanQiuEffect);
  RefProperty(base, "m_CurShootXuLiEffect", &CtrlBase::m_CurShootXuLiEffect);
  RefProperty(base, "m_CurShiXueTieWeiEffect", &CtrlBase::m_CurShiXueTieWeiEffect);
  RefProperty(base, "m_CurJueMingZhuiJiEffect", &CtrlBase::m_CurJueMingZhuiJiEffect);
  RefProperty(base, "m_CurYingZiQianFengEffect", &CtrlBase::m_CurYingZiQianFengEffect);
  RefProperty(base, "m_CurBaiBuChuanYangEffect", &CtrlBase::m_CurBaiBuChuanYangEffect);

  // The match client's trigger list derives from it; this gives the field its type.
  Class<ShotCheckArea>(state, "FrameSync.ShotCheckArea").Base<engine::Behaviour>();
  auto lead = Class<LeadCtrl>(state, "LeadCtrl");
  // syncInterval is bound on the class and not on an instance, so lead controllers share one
  // value. SetPlayerAttribute, UpdateAction and CreateStepEffect are bound to empty lambdas: a
  // script may call them without an error, but nothing happens natively.
  lead.Base<CtrlBase>()
      .StaticProperty("syncInterval", &LeadCtrl::syncInterval)
      .Property("hitWall", &LeadCtrl::hitWall)
      .Property("IsOnSync", &LeadCtrl::IsOnSync)
      .Property("m_CurTime", &LeadCtrl::m_CurTime)
      .Property("ChuJiaoDis", &LeadCtrl::ChuJiaoDis)
      .Property("Delay", &LeadCtrl::Delay)
      .Property("m_TackleEnable", &LeadCtrl::m_TackleEnable)
      .Property("OcclusionDis", &LeadCtrl::OcclusionDis)
      .Property("BallSpeedLimit", &LeadCtrl::BallSpeedLimit)
      .Property("timerOcclusion", &LeadCtrl::timerOcclusion)
      .Property("checkArea", &LeadCtrl::checkArea)
      .Method("StartSync", &LeadCtrl::StartSync)
      .Method("SetCheckRoleEnable", &LeadCtrl::SetCheckRoleEnable)
      .Method("SetFootParentNoIdentity", &LeadCtrl::SetFootParentNoIdentity)
      .Method("GetForwardForceFromDis", &LeadCtrl::GetForwardForceFromDis)
      .Method("CreateFootAndEffect", &LeadCtrl::CreateFootAndEffect)
      .Method("PlayAudio", [](LeadCtrl& c) { c.PlayAudio(); })
      .Method("ChanQiuTeXiao", &LeadCtrl::ChanQiuTeXiao)
      .Method("ResertShootPassTackleArrow", &LeadCtrl::ResertShootPassTackleArrow)
      .Method("LuoDiEffect", &LeadCtrl::LuoDiEffect)
      .Method("SetPlayerAttribute", [](LeadCtrl&) {})
      .Method("UpdateAction", [](LeadCtrl&) {})
      .Method("CreateStepEffect", [](LeadCtrl&, int /*StepId*/) {})
      .Property("m_GiveMeFootBallLine", std::function<std::vector<AimLine*>(LeadCtrl&)>([](LeadCtrl& c) {
                  std::vector<AimLine*> lines;
                  // Entries whose Get() gives null are skipped, so positions can shift: with three
                  // lines and the middle one null, scripts get two, and the third line comes
                  // second. Script code should not match these positions to the native ones. The
                  // pointers carry no ownership.
                  for (const auto& line : c.m_GiveMeFootBallLine)
                    if (AimLine* l = line.Get()) lines.push_back(l);
                  return lines;
                }));
  RefProperty(lead, "m_shootBallCheckAreaBoxCollider", &LeadCtrl::m_shootBallCheckAreaBoxCollider);
  RefProperty(lead, "m_ShootBallCheckAreaCollider", &LeadCtrl::m_ShootBallCheckAreaCollider);
  RefProperty(lead, "m_ArrowFill", &LeadCtrl::m_ArrowFill);
  RefProperty(lead, "m_PassLine", &LeadCtrl::m_PassLine);
  RefProperty(lead, "m_RoleToFootBallLine", &LeadCtrl::m_RoleToFootBallLine);
  RefProperty(lead, "m_TackleArrow", &LeadCtrl::m_TackleArrow);

  // ChanQiuTeXiao is bound on this class and on LeadCtrl separately, not on CtrlBase, so a script
  // can call it on either controller but a further subclass of CtrlBase would have to bind it
  // itself.
  auto sync = Class<SyncCtrl>(state, "SyncCtrl");
  sync.Base<CtrlBase>()
      .StaticProperty("syncInterval", &SyncCtrl::syncInterval)
      .Property("Lerp", &SyncCtrl::Lerp)
      .Property("m_MoveDir", &SyncCtrl::m_MoveDir)
      .Method("SyncPos", &SyncCtrl::SyncPos)
      .Method("ChanQiuTeXiao", &SyncCtrl::ChanQiuTeXiao);
  RefProperty(sync, "m_ArrowFill", &SyncCtrl::m_ArrowFill);

  // netFrameUpdateTime is a physfix::PhysFixed, a different type from FrameSync's FixedNumber, so
  // the operators added in BindFixedPoint do not apply to it.
  Class<SyncNetConfig>(state, "SyncNetConfig")
      .Base<engine::Behaviour>()
      .Property("netFrameUpdateTime", &SyncNetConfig::netFrameUpdateTime);
}

void BindPhysics(LuaState& state) {
  using Manager = PhysicsSyncNetManager;
  // instance has a setter that throws, so a script that assigns to it gets an error instead of
  // replacing the manager other code reaches through it.
  Class<Manager>(state, "PhysicsSyncNetManager")
      .Base<engine::Behaviour>()
      .StaticProperty("instance", &Manager::instance,
                      [](Manager*) { throw std::runtime_error("instance is read-only"); })
      .Property("useGravity", &Manager::useGravity)
      .Method("Init", &Manager::Init)
      .Method("Close", &Manager::Close)
      .Method("PhysicsUpdate", &Manager::PhysicsUpdate)
      .Method("AddPhysicsSyncNetObjectByPrefab",
              [](Manager& m, engine::Prefab* prefab, std::string name) {
                // name arrives by value, so the lambda owns it and can move it on without a second
                // copy. The manager's result goes back to the script, as it does for the two
                // variants below.
                return m.AddPhysicsSyncNetObjectByPrefab(prefab, std::move(name));
              })
      .Method("AddPhysicsSyncNetObjectByPrefabPath",
              [](Manager& m, std::string path, std::string name) {
                return m.AddPhysicsSyncNetObjectByPrefabPath(path, std::move(name));
              })
      .Method("AddSyncPhysicsObjectByEnginePhysics",
              [](Manager& m, engine::GameObject* object, std::string name) {
                return m.AddSyncPhysicsObjectByEnginePhysics(object, std::move(name));
              })
      .Method("GetPhysicsSyncNetObject", &Manager::GetPhysicsSyncNetObject)
      .Method("GetPhysicsSyncNetRigidBody", &Manager::GetPhysicsSyncNetRigidBody);

  using Listed = ScenePhysicalSyncNetObjectManager::PhysicsSyncNetObject;
  // The type is nested in C++, and the dot in its script name is simply part of the string. It is
  // registered first because the physicsSyncNetObjects property below hands out its instances.
  auto entry = Class<Listed>(state, "ScenePhysicalSyncNetObjectManager.PhysicsSyncNetObject");
  entry.Property("name", &Listed::name);
  RefProperty(entry, "gameObject", &Listed::gameObject);
  // The property's lambda has a deduced return type, which drops the reference, so each read
  // copies the whole list. Adding or removing entries in the copy leaves the manager's own list as
  // it was; a script that loops over it should read it once and keep the result.
  Class<ScenePhysicalSyncNetObjectManager>(state, "ScenePhysicalSyncNetObjectManager")
      .Base<engine::Behaviour>()
      .Property("physicsSyncNetObjects",
                [](const ScenePhysicalSyncNetObjectManager& m) { return m.physicsSyncNetObjects; })
      .Method("GetGameObject", &ScenePhysicalSyncNetObjectManager::GetGameObject)
      .Method("GetAllGameObject", &ScenePhysicalSyncNetObjectManager::GetAllGameObject);

  Class<hitShield>(state, "hitShield")
      .Base<engine::Behaviour>()
      .Method("OnSyncedCollisionEnter", [](hitShield& h, engine::GameObject* other) {
        // Scripts pass the other game object alone, and the collision the native handler expects
        // is built around it. Nothing but gameObject is filled in, so the handler must not count
        // on contact data when the call comes from a script. A null other is passed on as it is.
        physfix::PhysCollision collision;
        collision.gameObject = other;
        h.OnSyncedCollisionEnter(collision);
      });
}

}  // namespace

// No group derives from a class of another group: each registers its own bases or uses
// engine::Behaviour, which the framework's step must have registered already. Keep to this when
// adding a class, or put its group after the one that holds the base.
void BindFramesyncScriptClasses(LuaState& state) {
  BindFixedPoint(state);
  BindRoleStates(state);
  BindControllers(state);
  BindPhysics(state);
  BindControls(state);
}

}  // namespace FrameSync

/*
 * Drives one hero model from the simulation: state events select the animation, and each frame the
 * stamina of the verified role goes to the Lua panels. Init ties the view to a slot and an entity;
 * until then state events and stamina reports are ignored. The outline functions change the
 * materials of the model's child meshes. The static functions take the local player's view and the
 * holder's id and decide which flags and stamina bars show, keeping the flagged neighbours in that
 * local view between calls.
 */
#include "match/views/RoleManager.h"

#include <any>
#include <limits>

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "match/animator/FSMAnimatorManagerFactory.h"
#include "match/services/MatchViewServices.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/Renderer.h"

namespace Match {
namespace {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;
using ::lua::LuaValue;

// Converts 16.16 fixed point: raw 65536 is 1.0 and raw 32768 is 0.5.
float ToFloat(simfw::SimFixed value) noexcept { return static_cast<float>(value.raw) / 65536.0f; }

// Null when the model is null or carries no RoleManager, so loops over the registry can skip such
// entries with one test.
RoleManager* ViewOf(engine::GameObject* model) { return model != nullptr ? model->GetComponent<RoleManager>() : nullptr; }

}  // namespace

void RoleManager::Awake() {
  // Every hero plays the hero states, whatever its own type.
  fSMAnimatorManager = FSMAnimatorManagerFactory::Create(GetGameObject(), Sim::RoleTypeEnum::Kestrovan);
  fSMAnimatorManager->ChangeState(Sim::QFSMAnimatorEnum::Idle);
}

void RoleManager::OnEnable() {
  // The simulation reports every role's state on every tick, so a re-enabled view catches up.
  events_.Subscribe<Sim::EventFSMAnimator>([this](const Sim::EventFSMAnimator& e) { UpdateAnimator(e); });
}

// The handler captures this, so it must not outlive the enabled view; clearing also prevents a
// double subscription on the next OnEnable.
void RoleManager::OnDisable() { events_.Clear(); }

void RoleManager::Init(Sim::PlayerSlot slot, simfw::EntityHandle entity, std::int32_t id, Sim::RoleTypeEnum type,
                       Sim::RoleStandPositionEnum standPosition) {
  playerRef = slot;
  entityRef = entity;
  playerId = id;
  roleTypeEnum = type;
  roleStandPositionEnum = standPosition;
  // roleBase() searches by entityRef, so the handle has to be stored before this call.
  if (const Sim::RoleBase* role = roleBase()) {
    teamFlag = role->teamFlag;
    teamIndex = role->teamIndex;
  } else {
    spdlog::warn("RoleManager.Init: player {}'s role is not in the verified frame", id);
  }
  // Set even when the role was not found. The view then reacts to events for its slot, and stamina
  // reports begin once the role appears in the verified frame.
  initEntityView = true;
}

// Looks the role up anew on each call instead of keeping a pointer, so the result belongs to the
// current verified frame. It is null when no match runs or the entity has no role there.
const Sim::RoleBase* RoleManager::roleBase() const noexcept {
  const simfw::SimGame* game = SimEventSubscription::Running();
  return game != nullptr ? game->VerifiedFrame().GetComponent<Sim::RoleBase>(entityRef) : nullptr;
}

void RoleManager::UpdateAnimator(const Sim::EventFSMAnimator& event) {
  // Each view receives the events of all roles, so the slot picks out its own. Before Init the
  // slot is not yet meaningful, which is why initEntityView is tested first.
  if (!initEntityView || event.playerRef != playerRef || !fSMAnimatorManager) return;
  fSMAnimatorManager->ChangeState(static_cast<Sim::QFSMAnimatorEnum>(event.state));
}

void RoleManager::Update() {
  // The machine advances even before Init, so an unbound model still plays its Idle state.
  if (fSMAnimatorManager) fSMAnimatorManager->Update();
  ReportStamina();
}

void RoleManager::ReportStamina() {
  if (!initEntityView) return;
  const Sim::RoleBase* role = roleBase();
  if (role == nullptr) return;
  const Sim::RoleRuntimeData& data = role->roleRuntimeData;
  const LuaValue power[] = {LuaValue(playerId), LuaValue(ToFloat(data.runPower)), LuaValue(ToFloat(data.runMaxPower))};
  (void)Corvane::Util::CallMethod("UIPhysicalPowerPanel", "SetPhysicalPower", power);
  const MatchViewServices* services = MatchViewServices::Current();
  // Stamina is reported for each bound role, but the ball-request charge belongs to the local
  // player's panel, so other roles stop here.
  if (services == nullptr || services->LocalPlayer().playerId != playerId) return;
  const LuaValue charge[] = {LuaValue(ToFloat(data.giveMeBallCDTime)), LuaValue(kGiveMeBallMaxPower)};
  (void)Corvane::Util::CallMethod("UIFightPanel", "SetGiveMeBallPower", charge);
}

void RoleManager::InitCamera() { (void)Corvane::Util::CallMethod("PVPRoleManager", "InitOpenBallCamera"); }

// Applies f to the material of each child from index 1 on. Child 0 is skipped, as are children
// without a renderer or material, so a model with fewer than two children is left unchanged.
template <class F>
void RoleManager::ForEachOutline(F&& f) {
  const engine::Transform* model = GetGameObject()->GetTransform();
  for (int i = 1; i < model->ChildCount(); ++i) {
    auto* renderer = model->GetChild(i)->GetGameObject()->GetComponent<engine::Renderer>();
    if (renderer == nullptr) continue;
    if (const std::shared_ptr<engine::Material> material = renderer->GetMaterial()) f(*material);
  }
}

void RoleManager::SetRoleFlagColorOutLine(bool isEnemy) {
  ForEachOutline([isEnemy](engine::Material& m) { m.SetColor(kOutlineColorProperty, isEnemy ? kEnemyColor : kTeamColor); });
}

void RoleManager::ShowRoleFlagColorOutLine(bool show) {
  ForEachOutline([show](engine::Material& m) { m.SetFloat(kOutlineWidthProperty, show ? kOutlineWidth : 0.0f); });
}

// The payload travels as std::any, so a receiver has to cast it to exactly
// ShowOrHideLocalTeamFlag; changing the type here means changing the receivers too.
void RoleManager::ShowLocalTeamFlag(bool show, LocalTeamFlagType type) {
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideLocalTeamFlag,
                                     std::any(ShowOrHideLocalTeamFlag{show, type}));
}

void RoleManager::ShowTeamFlag(bool show, TeamFlagType type, std::int32_t id) {
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideCurrentTeamFlag,
                                     std::any(ShowOrHideTeamFlag{id, show, type}));
}

// Sends two opposite messages, so one of the two flags is on at a time: MyTeam while the local
// player holds the ball, Self otherwise.
void RoleManager::UpdateLocalTeamFlag(RoleManager& local, std::int32_t holderId) {
  const bool localHolds = holderId == local.playerId;
  ShowLocalTeamFlag(!localHolds, LocalTeamFlagType::Self);
  ShowLocalTeamFlag(localHolds, LocalTeamFlagType::MyTeam);
}

void RoleManager::UpdateTeamFlag(RoleManager& local, std::int32_t holderId) {
  // Once the local player no longer holds the ball, the remembered neighbours are hidden and
  // forgotten. Clearing the references makes repeated reports silent, since this may be called
  // with the same holder many times.
  if (holderId != local.playerId) {
    if (RoleManager* mate = local.minTeamRoleManager.Get()) {
      ShowTeamFlag(false, TeamFlagType::Self, mate->playerId);
      spdlog::info("minTeamRoleManager.playerId {}", mate->playerId);
      local.minTeamRoleManager = nullptr;
    }
    if (RoleManager* enemy = local.minEnemyRoleManager.Get()) {
      ShowTeamFlag(false, TeamFlagType::Enemy, enemy->playerId);
      local.minEnemyRoleManager = nullptr;
    }
    return;
  }
  const MatchViewServices* services = MatchViewServices::Current();
  if (services == nullptr) return;
  const engine::Vector3 here = local.GetGameObject()->GetTransform()->Position();
  RoleManager* nearestMate = nullptr;
  RoleManager* nearestEnemy = nullptr;
  // Starting from the largest float lets the first candidate of each team win, whatever its
  // distance.
  float mateDistance = std::numeric_limits<float>::max();
  float enemyDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < services->ModelCount(); ++i) {
    RoleManager* other = ViewOf(services->ModelAt(i).model);
    // Past the early return the holder is the local player, so this leaves out the local view
    // itself along with views whose player id is still 0.
    if (other == nullptr || other->playerId == 0 || other->playerId == holderId) continue;
    const float distance = (other->GetGameObject()->GetTransform()->Position() - here).Magnitude();
    // Of equal distances the one met later wins.
    if (other->teamFlag == local.teamFlag) {
      // For example, mates met at distances 3, 3 and 5 leave the second one chosen: 3 <= 3
      // replaces the first, and 5 <= 3 fails.
      if (distance <= mateDistance) {
        nearestMate = other;
        mateDistance = distance;
      }
    } else if (distance <= enemyDistance) {
      nearestEnemy = other;
      enemyDistance = distance;
    }
  }
  // The messages go out before the references are overwritten, because the previous neighbour is
  // needed to hide its flag. If a team has no candidate, next is null: the old flag is hidden and
  // none is shown.
  UpdateChangeTeamFlag(local.minTeamRoleManager.Get(), nearestMate, TeamFlagType::Self);
  UpdateChangeTeamFlag(local.minEnemyRoleManager.Get(), nearestEnemy, TeamFlagType::Enemy);
  local.minTeamRoleManager = nearestMate;
  local.minEnemyRoleManager = nearestEnemy;
}

// Hides the old flag only when the neighbour changed, but sends the show message on each call.
// Going from 4 to 2 sends hide 4, show 2; staying at 4 sends show 4 again.
void RoleManager::UpdateChangeTeamFlag(RoleManager* previous, RoleManager* next, TeamFlagType type) {
  if (previous != next && previous != nullptr) ShowTeamFlag(false, type, previous->playerId);
  if (next != nullptr) ShowTeamFlag(true, type, next->playerId);
}

void RoleManager::UpdatePhysicsShow(RoleManager& local, std::int32_t holderId) {
  const auto show = [](std::int32_t id, bool visible) {
    const LuaValue args[] = {LuaValue(id), LuaValue(visible)};
    (void)Corvane::Util::CallMethod("UIPhysicalPowerPanel", "SetPlayerPhysicalIsShow", args);
  };
  // Without services the others cannot be listed, but the two show calls below are still made.
  if (const MatchViewServices* services = MatchViewServices::Current()) {
    for (int i = 0; i < services->ModelCount(); ++i) {
      const std::int32_t id = services->ModelAt(i).playerId;
      // Leaving out the local player and the holder spares their bars a hide call just before they
      // are shown.
      if (id != local.playerId && id != holderId) show(id, false);
    }
  }
  show(local.playerId, true);
  // Sent whatever the holder id is: if the local player holds the ball its bar is shown twice, and
  // for a free ball the id is 0.
  show(holderId, true);
}

}  // namespace Match

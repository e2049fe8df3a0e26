/*
 * Joins a role's entity view to its hero model in two stages. Init looks up the entity, the
 * verified role and the registered model, passes the identity to the model's RoleManager, then
 * treats the local player's role and the others differently. It ends by leaving initRole set, and
 * Update uses that flag to put the model under the view in a later frame.
 */
#include "match/views/RoleInit.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "match/hud/UICanvasTeamFlagManager.h"
#include "match/services/MatchViewServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/match/PlayerID.h"

namespace Match {

bool RoleInit::Init() {
  simfw::SimGame* game = SimEventSubscription::Running();
  const MatchViewServices* services = MatchViewServices::Current();
  if (game == nullptr || services == nullptr) {
    spdlog::error("RoleInit.Init on \"{}\": no match runs", GetGameObject()->GetName());
    return false;
  }
  const simfw::EntityHandle entity = services->EntityOf(*GetGameObject());
  const simfw::Frame& frame = game->VerifiedFrame();
  const auto* player = frame.GetComponent<Sim::PlayerID>(entity);
  const auto* role = frame.GetComponent<Sim::RoleBase>(entity);
  // Both components are needed below: the player reference gives the slot, the role gives the id
  // and team.
  if (player == nullptr || role == nullptr) {
    spdlog::error("RoleInit.Init on \"{}\": its entity is not a role of the verified frame", GetGameObject()->GetName());
    return false;
  }
  // Stored before the model lookup because the id is the key under which the model is registered,
  // and Update looks it up again by the same id.
  playerId = role->playerId;
  engine::GameObject* model = services->Model(playerId);
  RoleManager* view = model != nullptr ? model->GetComponent<RoleManager>() : nullptr;
  if (view == nullptr) {
    spdlog::error("RoleInit.Init: no role model registered for player {}", playerId);
    return false;
  }
  roleManager = view;
  const LocalPlayerIdentity local = services->LocalPlayer();
  // Runs before the scripts receive the view, so they get one that already knows its player and
  // entity.
  view->Init(player->PlayerRef, entity, playerId, local.roleTypeEnum, local.roleStandPositionEnum);
  InitTeamFlag();
  // Raised after the last failing return, so a failed Init does not start the model's move.
  initRole = true;
  if (game->PlayerIsLocal(player->PlayerRef.Index())) {
    view->ShowRoleFlagColorOutLine(false);
    const ::lua::LuaValue args[] = {::lua::LuaValue(::lua::NativeObject::Borrow(view))};
    (void)Corvane::Util::CallMethod("PVPRoleManager", "InitMineRole", args);
    view->InitCamera();
    RoleManager::ShowLocalTeamFlag(true, LocalTeamFlagType::Self);
  } else {
    engine::Transform* self = GetGameObject()->GetTransform();
    // The child exists only if there are at least three children; the local player's branch keeps
    // it.
    if (self->ChildCount() > kLocalOnlyChild) engine::Object::Destroy(self->GetChild(kLocalOnlyChild)->GetGameObject());
    // The colour is set before the width, so the outline does not appear in an earlier colour.
    view->SetRoleFlagColorOutLine(role->teamFlag != local.teamFlag);
    view->ShowRoleFlagColorOutLine(true);
  }
  return true;
}

void RoleInit::InitTeamFlag() {
  engine::Transform* self = GetGameObject()->GetTransform();
  engine::Transform* holder = self->ChildCount() > kFlagCanvasChild ? self->GetChild(kFlagCanvasChild) : nullptr;
  auto* flag = holder != nullptr && holder->ChildCount() > 0
                   ? holder->GetChild(0)->GetGameObject()->GetComponent<UICanvasTeamFlagManager>()
                   : nullptr;
  // A missing canvas costs the role its flag but does not fail the binding.
  if (flag == nullptr) {
    spdlog::warn("RoleInit.Init on \"{}\": no team-flag canvas at child {}, child 0", GetGameObject()->GetName(),
                 kFlagCanvasChild);
    return;
  }
  flag->Init(playerId);
}

void RoleInit::Update() {
  if (!initRole) return;
  const MatchViewServices* services = MatchViewServices::Current();
  engine::Transform* parent = GetGameObject()->GetTransform()->Find(kModelParent);
  engine::GameObject* model = services != nullptr ? services->Model(playerId) : nullptr;
  // initRole stays set here, so the move is tried again next frame until both the parent and the
  // model exist.
  if (parent == nullptr || model == nullptr) return;
  engine::Transform* transform = model->GetTransform();
  // A model already in place needs no move, and its initialisation is over all the same.
  if (transform->Parent() != parent) {
    transform->SetParent(parent);
    // The local pose is relative to the parent, so it is reset after the move to place the model
    // exactly on its new parent.
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalRotation(engine::Quaternion::Identity());
  }
  initRole = false;
}

}  // namespace Match

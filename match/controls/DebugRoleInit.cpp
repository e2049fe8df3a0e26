/*
 * Gives a dummy role the identity and view links that a real player would have, using an id no
 * registered model holds. Init first gathers and checks everything it needs, then registers the
 * model, then binds the role, flag canvas and outline to the same id. Update depends on the role
 * reference that Init stores.
 */
#include "match/controls/DebugRoleInit.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "match/LocalModelManager.h"
#include "match/controls/LocalPlayer.h"
#include "match/hud/UICanvasTeamFlagManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/simfw/scene/SimEntityView.h"

namespace Match {

namespace {

// Accepts a null parent, so lookups can be chained and a missing step anywhere simply ends in
// null.
engine::Transform* ChildAt(engine::Transform* parent, int index) {
  return parent != nullptr && parent->ChildCount() > index ? parent->GetChild(index) : nullptr;
}

}  // namespace

bool DebugRoleInit::Init() {
  engine::GameObject* self = GetGameObject();
  const auto* view = self->GetComponent<simfw::SimEntityView>();
  LocalModelManager* models = LocalModelManager::instance();
  engine::Transform* modelAt = ChildAt(self->GetTransform()->Find(kModelParent), 0);
  RoleManager* role = modelAt != nullptr ? modelAt->GetGameObject()->GetComponent<RoleManager>() : nullptr;
  // All requirements are tested before the first change, so a failed call leaves the registry and
  // the view object untouched.
  if (view == nullptr || view->Handle().IsNone() || models == nullptr || role == nullptr) {
    spdlog::error("DebugRoleInit.Init on \"{}\": needs a bound entity view, a model with a RoleManager under \"{}\" "
                  "and the battle scene's models",
                  self->GetName(), kModelParent);
    return false;
  }
  // With local id 3 and registered ids 0 to 5, largest ends at 5, the dummy gets id 6 and its slot
  // holds 7.
  std::int32_t largest = LocalPlayerId();
  for (const auto& [id, model] : models->modelDic) largest = std::max(largest, id);
  // The slot's raw value is the id + 1, so the id leaves room for two more.
  if (largest > std::numeric_limits<std::int32_t>::max() - 2) {
    spdlog::error("DebugRoleInit.Init on \"{}\": no player id is free above {}", self->GetName(), largest);
    return false;
  }
  const std::int32_t playerId = largest + 1;
  models->AddModel(playerId, modelAt->GetGameObject());
  roleManager = role;
  role->Init(Sim::PlayerSlot{playerId + 1}, view->Handle(), playerId, Sim::RoleTypeEnum::Kestrovan,
             Sim::RoleStandPositionEnum::None);
  engine::Transform* flagAt = ChildAt(ChildAt(self->GetTransform(), kFlagCanvasChild), 0);
  if (auto* flag = flagAt != nullptr ? flagAt->GetGameObject()->GetComponent<UICanvasTeamFlagManager>() : nullptr)
    flag->Init(playerId);
  else
    spdlog::warn("DebugRoleInit.Init on \"{}\": no team-flag canvas at child {}, child 0", self->GetName(),
                 kFlagCanvasChild);
  // A missing child is accepted silently, as there is then nothing to remove.
  if (engine::Transform* local = ChildAt(self->GetTransform(), kLocalOnlyChild))
    engine::Object::Destroy(local->GetGameObject());
  role->ShowRoleFlagColorOutLine(true);
  return true;
}

void DebugRoleInit::Update() {
  // Until Init has succeeded the reference is empty and the frame does nothing. The team is
  // compared every frame, so a later change of either flag reaches the outline.
  if (RoleManager* role = roleManager.Get()) role->SetRoleFlagColorOutLine(role->teamFlag != LocalTeam());
}

}  // namespace Match

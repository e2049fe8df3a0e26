/*
 * Decides which entities get a view and builds that view from a named template. AddBattleViews
 * gives the updater two functions, one for the kind and one that makes the object; a role's object
 * also carries BindRole, which makes sure the player has a model and then binds the view.
 */
#include "match/BattleEntityViews.h"

#include <string>

#include <spdlog/spdlog.h>

#include "match/BattleViewServices.h"
#include "match/LocalModelManager.h"
#include "match/services/SimEventSubscription.h"
#include "match/views/RoleInit.h"
#include "match/views/ViewTemplates.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AssetLookup.h"
#include "platform/simfw/scene/SimEntityView.h"
#include "platform/simfw/scene/SimEntityViewUpdater.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace Match {
namespace {

engine::GameObject* Instantiate(std::string_view name) {
  const auto prefab = engine::AssetLookup::Find<engine::Prefab>(name);
  if (!prefab) {
    spdlog::error("no view template \"{}\"", name);
    return nullptr;
  }
  return prefab->Instantiate();
}

// The match set-up's model of the role's player, made from the template when there is none.
void EnsureModel(std::int32_t playerId) {
  LocalModelManager* models = LocalModelManager::instance();
  // A model already registered is kept, so a second view for the same player adds no other one.
  if (models == nullptr || models->GetModel(playerId) != nullptr) return;
  if (engine::GameObject* model = Instantiate(kHeroModelTemplate)) {
    model->SetName("Hero" + std::to_string(playerId));
    models->AddModel(playerId, model);
  }
}

// Once the role is verified: its model, then the binding.
void BindRole(simfw::SimEntityView& view) {
  const simfw::SimGame* game = SimEventSubscription::Running();
  // Read from the verified frame, not a predicted one, because a rollback could still change whose
  // role this is.
  const auto* role =
      game != nullptr ? game->VerifiedFrame().GetComponent<Sim::RoleBase>(view.Handle()) : nullptr;
  if (role != nullptr) EnsureModel(role->playerId);
  // Comes after EnsureModel, so that the model is registered by the time the role is bound.
  if (auto* init = view.GetComponent<RoleInit>()) (void)init->Init();
}

}  // namespace

int BattleEntityKind(const simfw::Frame& latest, simfw::EntityHandle entity) {
  // The ball is known by the game manager's handle and tested first. Without that singleton no
  // entity counts as the ball, but roles are still found.
  const auto* manager = latest.GetSingleton<Sim::GameManager>();
  if (manager != nullptr && manager->football == entity) return kBallView;
  return latest.GetComponent<Sim::RoleBase>(entity) != nullptr ? kRoleView : 0;
}

engine::GameObject* MakeBattleEntityView(const simfw::Frame& latest, simfw::EntityHandle entity) {
  const int kind = BattleEntityKind(latest, entity);
  if (kind == kBallView) return Instantiate(kFootBallTemplate);
  // An entity of neither kind gets null without a log line, unlike a missing template.
  if (kind != kRoleView) return nullptr;
  engine::GameObject* object = Instantiate(kRoleViewTemplate);
  if (object == nullptr) return nullptr;
  object->AddComponent<simfw::SimEntityView>()->OnInstantiated(&BindRole);
  return object;
}

void AddBattleViews(engine::GameObject& root) {
  root.AddComponent<BattleViewServices>();
  auto* views = root.AddComponent<simfw::SimEntityViewUpdater>();
  views->SetKind(&BattleEntityKind);
  views->SetFactory(&MakeBattleEntityView);
}

}  // namespace Match

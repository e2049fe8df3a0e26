/*
 * Answers the battle views' questions by looking up the two managers afresh on each call and
 * keeping no pointer of its own. A manager that goes away between two calls therefore gives an
 * empty answer rather than a stale one. EntityOf needs neither manager and reads the view object
 * alone.
 */
#include "match/BattleViewServices.h"

#include <iterator>

#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "platform/simfw/scene/SimEntityView.h"

namespace Match {

LocalPlayerIdentity BattleViewServices::LocalPlayer() const {
  const LocalDataManager* data = LocalDataManager::instance();
  if (data == nullptr) return {};
  // Filled by position, so this order has to match the field order of LocalPlayerIdentity.
  return {data->teamFlag, data->teamIndex, data->playerId, data->roleTypeEnum, data->roleStandPositionEnum};
}

int BattleViewServices::ModelCount() const {
  const LocalModelManager* models = LocalModelManager::instance();
  return models != nullptr ? static_cast<int>(models->modelDic.size()) : 0;
}

// The index is a position in modelDic, not a player id: with six models 0 to 5 are valid and 6
// gives an empty result. Adding or removing a model can shift the positions.
RegisteredModel BattleViewServices::ModelAt(int index) const {
  const LocalModelManager* models = LocalModelManager::instance();
  if (models == nullptr || index < 0 || index >= static_cast<int>(models->modelDic.size())) return {};
  const auto& [id, model] = *std::next(models->modelDic.begin(), index);
  return {id, model.Get()};
}

engine::GameObject* BattleViewServices::Model(std::int32_t playerId) const {
  const LocalModelManager* models = LocalModelManager::instance();
  return models != nullptr ? models->GetModel(playerId) : nullptr;
}

engine::GameObject* BattleViewServices::Football() const {
  const LocalModelManager* models = LocalModelManager::instance();
  return models != nullptr ? models->football.Get() : nullptr;
}

void BattleViewServices::SetFootball(engine::GameObject* football) {
  if (LocalModelManager* models = LocalModelManager::instance()) models->football = football;
}

simfw::EntityHandle BattleViewServices::EntityOf(const engine::GameObject& view) const {
  const auto* entity = view.GetComponent<simfw::SimEntityView>();
  return entity != nullptr ? entity->Handle() : simfw::EntityHandle::None();
}

}  // namespace Match

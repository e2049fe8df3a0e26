#include "match/LocalModelManager.h"

#include "platform/simfw/scene/SimEntityView.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/match/PlayerID.h"

namespace Match {

void LocalModelManager::AddModel(std::int32_t playerId, engine::GameObject* model) {
  modelDic[playerId] = model;
}

engine::GameObject* LocalModelManager::GetModel(std::int32_t playerId) const {
  const auto found = modelDic.find(playerId);
  return found == modelDic.end() ? nullptr : found->second.Get();
}

engine::GameObject* LocalModelManager::GetModel(simfw::PlayerSlot playerRef) const {
  simfw::SimRunner* runner = simfw::SimRunner::Default();
  if (runner == nullptr) return nullptr;
  const simfw::SimGame& game = runner->Game();
  for (const auto& [id, model] : modelDic) {
    const simfw::SimEntityView* view = model ? model->GetComponent<simfw::SimEntityView>() : nullptr;
    if (view == nullptr) continue;
    const auto* player = game.ReadVerified<Sim::PlayerID>(view->Handle());
    if (player != nullptr && player->PlayerRef == playerRef) return model.Get();
  }
  return nullptr;
}

void LocalModelManager::RemoveAllModel() {
  for (const auto& [id, model] : modelDic) {
    if (model) engine::Object::Destroy(model.Get());
  }
  modelDic.clear();
}

}  // namespace Match

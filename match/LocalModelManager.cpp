#include "match/LocalModelManager.h"

#include <spdlog/spdlog.h>

#include "match/views/RoleManager.h"

namespace Match {

// The registry's trace is kept at debug level: the ball-holder handler looks the local model up on
// every tick.
void LocalModelManager::AddModel(std::int32_t playerId, engine::GameObject* model) {
  spdlog::debug("add {}", playerId);
  modelDic[playerId] = model;
}

engine::GameObject* LocalModelManager::GetModel(std::int32_t playerId) const {
  spdlog::debug("get {}", playerId);
  const auto found = modelDic.find(playerId);
  return found == modelDic.end() ? nullptr : found->second.Get();
}

engine::GameObject* LocalModelManager::GetModel(simfw::PlayerSlot playerRef) const {
  spdlog::debug("get {}", playerRef.ToString());
  for (const auto& [id, model] : modelDic) {
    const RoleManager* view = model ? model->GetComponent<RoleManager>() : nullptr;
    if (view != nullptr && view->playerRef == playerRef) return model.Get();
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

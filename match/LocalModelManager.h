#pragma once
// The role models of the running match by player id, and the ball's scene object: one per battle
// scene. The scripts and the views register and look up models here. Main thread only.
#include <cstdint>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/frame/PlayerSlot.h"

namespace Match {

class LocalModelManager : public engine::Behaviour {
 public:
  using ModelDic = std::map<std::int32_t, engine::Ref<engine::GameObject>>;

  // The manager of the loaded battle scene; null once it is destroyed.
  [[nodiscard]] static LocalModelManager* instance() noexcept { return instance_.Get(); }

  ModelDic modelDic;
  engine::Ref<engine::GameObject> football;

  // Stores the model under the id, replacing an earlier one.
  void AddModel(std::int32_t playerId, engine::GameObject* model);
  // The model under the id; null (and the caller skips its step) when none is registered or it is
  // gone.
  [[nodiscard]] engine::GameObject* GetModel(std::int32_t playerId) const;
  // The first model, by player id, whose RoleManager is bound to `playerRef`; null when none is.
  [[nodiscard]] engine::GameObject* GetModel(simfw::PlayerSlot playerRef) const;
  [[nodiscard]] ModelDic& GetAllModel() noexcept { return modelDic; }
  // Destroys every registered model's scene object, then empties the dictionary.
  void RemoveAllModel();

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline engine::Ref<LocalModelManager> instance_;
};

}  // namespace Match

#pragma once
// What the role and ball views of a battle scene read of it (MatchViewServices): the local player of
// its LocalDataManager, the models and the ball of its LocalModelManager (models in player id
// order), and the entity of a view object's SimEntityView. On the scene's root beside the two;
// installed while it lives. Without a LocalDataManager the local player is nobody (all zero),
// without a LocalModelManager there are no models and the ball is not kept. Main thread only.
#include "match/services/MatchViewServices.h"
#include "platform/engine/Component.h"

namespace Match {

class BattleViewServices final : public engine::Behaviour, public MatchViewServices {
 public:
  [[nodiscard]] LocalPlayerIdentity LocalPlayer() const override;
  [[nodiscard]] int ModelCount() const override;
  [[nodiscard]] RegisteredModel ModelAt(int index) const override;
  [[nodiscard]] engine::GameObject* Model(std::int32_t playerId) const override;
  [[nodiscard]] engine::GameObject* Football() const override;
  void SetFootball(engine::GameObject* football) override;
  [[nodiscard]] simfw::EntityHandle EntityOf(const engine::GameObject& view) const override;

 protected:
  void Awake() override { SetCurrent(this); }
  void OnDestroy() override {
    if (Current() == this) SetCurrent(nullptr);
  }
};

}  // namespace Match

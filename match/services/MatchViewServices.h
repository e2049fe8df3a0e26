#pragma once
// What the match's views need of the battle scene's session pieces, as one narrow interface: the
// local player's identity (LocalDataManager), the role models by player id and the ball's scene
// object (LocalModelManager), and the entity a view object is bound to (its entity view). The
// battle scene installs its implementation before it creates the views (SetCurrent) and removes it
// when it ends; views read Current() when they need it and do nothing while there is none. The
// running match itself is the default SimRunner's game. Main thread only.
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "sim/record/Enums.h"

namespace Match {

struct LocalPlayerIdentity {
  Sim::TeamFlag teamFlag = Sim::TeamFlag::None;
  std::int32_t teamIndex = 0;
  std::int32_t playerId = 0;
  Sim::RoleTypeEnum roleTypeEnum = Sim::RoleTypeEnum::FootBall;
  Sim::RoleStandPositionEnum roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
};

// One entry of the model registry.
struct RegisteredModel {
  std::int32_t playerId = 0;
  engine::GameObject* model = nullptr;
};

class MatchViewServices {
 public:
  virtual ~MatchViewServices() = default;

  [[nodiscard]] virtual LocalPlayerIdentity LocalPlayer() const = 0;
  // The registered role models in registration order; Model is null for a player id without one.
  [[nodiscard]] virtual int ModelCount() const = 0;
  [[nodiscard]] virtual RegisteredModel ModelAt(int index) const = 0;
  [[nodiscard]] virtual engine::GameObject* Model(std::int32_t playerId) const = 0;
  // The ball's scene object, as the ball view registers it.
  [[nodiscard]] virtual engine::GameObject* Football() const = 0;
  virtual void SetFootball(engine::GameObject* football) = 0;
  // The entity the view object is bound to; none when it is not a bound view.
  [[nodiscard]] virtual simfw::EntityHandle EntityOf(const engine::GameObject& view) const = 0;

  [[nodiscard]] static MatchViewServices* Current() noexcept { return current_; }
  // Null removes them.
  static void SetCurrent(MatchViewServices* services) noexcept { current_ = services; }

 private:
  static inline MatchViewServices* current_ = nullptr;
};

}  // namespace Match

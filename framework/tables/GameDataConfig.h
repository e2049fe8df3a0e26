#pragma once
// The match-length settings: the simulated length of a half (`gameTime`, seconds, taken from the
// simulation's game data asset when the component is created) and the length the clock shows for
// it (`realGameTime`), so a short simulated half is displayed as a full football half. Main thread.
#include <memory>

#include "platform/engine/Component.h"

namespace Sim {
struct GameData;
}

namespace Corvane {

class GameDataConfig : public engine::Behaviour {
 public:
  // The component created last; null once it is destroyed.
  static inline GameDataConfig* instance = nullptr;

  std::shared_ptr<Sim::GameData> gameDataAsset;  // editor field
  float gameTime = 300.0f;
  float realGameTime = 2700.0f;

  // Writes `gameTime` back into the asset (nothing without one).
  void UpdateAssetData();

 protected:
  // Takes `gameTime` from the asset; without one it keeps its value (logged).
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Corvane

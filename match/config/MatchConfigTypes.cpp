/*
 * Adds the match kinds to the engine's two type registries, assets by type alone and components by
 * type plus a literal name.
 */
#include "match/config/MatchConfigTypes.h"

#include "match/config/BattleGameConfig.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"

namespace Match {

void RegisterMatchConfigTypes() {
  engine::AssetTypes::Register<GameConfig>();
  engine::AssetTypes::Register<BattleGameConfig>();
  engine::AssetTypes::Register<FootballerConfig>();
  engine::AssetTypes::Register<FootBallDoorFrameConfig>();
  // The string is the lookup key and isn't derived from the class, so renaming the class must not
  // change it while templates still use it.
  engine::ComponentTypes::Register<BattleRolePosConfig>("BattleRolePosConfig");
  engine::ComponentTypes::Register<FootballSceneObjectManager>("FootballSceneObjectManager");
}

}  // namespace Match

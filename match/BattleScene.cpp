/*
 * Builds the object tree of a battle scene and configures the connection that joins its matches.
 * The two functions meet in LocalDataManager: the scene puts one on its root, and the connection's
 * room-name callback looks up the current one whenever it is called. So the connection can be
 * hosted while no LocalDataManager exists yet.
 */
#include "match/BattleScene.h"

#include <memory>

#include "framesync/SyncNetConfig.h"
#include "framework/network/SimConnection.h"
#include "match/BattleEntityViews.h"
#include "match/BattleMainSystem.h"
#include "match/CustomCallbacks.h"
#include "match/GameMainSystem.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/MatchRoom.h"
#include "match/audience/GuanZhongManager.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "platform/engine/Resources.h"
#include "platform/simfw/session/SimCallbacks.h"
#include "sim/io/HeldInput.h"

namespace Match {

engine::GameObject* BuildBattleScene() {
  engine::GameObject* root = engine::GameObject::Create("BattleMainSystem");
  // The hub takes these two from its own object when it is created.
  root->AddComponent<BattleRolePosConfig>();
  root->AddComponent<FrameSync::SyncNetConfig>();
  auto* hub = root->AddComponent<BattleMainSystem>();
  // Assigned from here, unlike the two components above, which the hub looks up on its own object.
  hub->footBallDoorFrameConfig =
      engine::Resources::Load<FootBallDoorFrameConfig>(FootBallDoorFrameConfig::kResourceName);
  root->AddComponent<LocalDataManager>();
  root->AddComponent<LocalModelManager>();
  root->AddComponent<CustomCallbacks>();
  // The stands' spectators, which the scene's data or the scripts list and the scripts ask to cheer.
  engine::GameObject::Create("GuanZhongManager", root->GetTransform())->AddComponent<GuanZhongManager>();
  AddBattleViews(*root);
  // Created without a parent, so it is not below the returned root and the caller gets no pointer
  // to it.
  engine::GameObject::Create("GameMainSystem")->AddComponent<GameMainSystem>();
  return root;
}

void HostMatchConnection(engine::GameObject& owner, std::vector<simfw::relay::RelayRegion> regions) {
  Corvane::SimConnectionSetup setup;
  setup.settings.regions = std::move(regions);
  RoomMatch{}.ApplyTo(setup.settings);
  // Asked at call time, so a room name stored after hosting still counts; without a
  // LocalDataManager the name is empty.
  setup.roomName = [] {
    const LocalDataManager* data = LocalDataManager::instance();
    return data != nullptr ? data->battleRoomName : std::string();
  };
  // The callback shares ownership of the maker, which therefore outlives this function and serves
  // every match this setup makes.
  auto maker = std::make_shared<MatchMaker>();
  setup.makeMatch = [maker](std::span<const std::uint8_t> settings, int players) {
    return maker->Make(settings, players);
  };
  auto* connection = owner.GetComponent<Corvane::SimConnection>();
  // A second call for the same owner configures the existing connection again instead of adding
  // another one.
  if (connection == nullptr) connection = owner.AddComponent<Corvane::SimConnection>();
  connection->Configure(std::move(setup));
  simfw::SimCallbackBus::Running().SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
}

}  // namespace Match

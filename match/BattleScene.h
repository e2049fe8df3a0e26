#pragma once
// What the client's battle scenes hold of the match client, and the relay connection it joins
// matches through. Needs a current engine; main thread only.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/simfw/relay/ConnectionScreens.h"

namespace Match {

// The scene's root "BattleMainSystem": the hub with its role positions, net frame length and goal
// frames, the event bridge, the model registry, the simulation callbacks, the role and ball views
// and the audience's manager on its child "GuanZhongManager"; beside it the court's
// "GameMainSystem". Called by a battle scene's builder.
engine::GameObject* BuildBattleScene();

// Hosts the connection screens on `owner` (a persistent object) for `regions`: the rooms' matches
// are made from the embedded match data, and the connecting screen joins the room the
// LocalDataManager names. Only held input values repeat for the ticks nobody polled.
void HostMatchConnection(engine::GameObject& owner, std::vector<simfw::relay::RelayRegion> regions);

}  // namespace Match

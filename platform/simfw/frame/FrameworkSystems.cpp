#include "platform/simfw/frame/FrameworkSystems.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/systems/FrameworkSignals.h"

namespace simfw {

void MapEntitySystem::OnInit(Frame& frame) {
  if (!frame.Map().IsValid()) return;
  const SimMap* map = frame.FindAsset<SimMap>(frame.Map());
  if (map == nullptr) {
    spdlog::error("map: no map asset with id {}", frame.Map().value);
    return;
  }
  HeapList<EntityHandle>& mapEntities = frame.Globals().mapEntities;
  if (!frame.AllocateList(mapEntities, static_cast<std::uint32_t>(map->entities.size()))) return;
  for (std::size_t i = 0; i < map->entities.size(); ++i) {
    const EntityHandle entity = frame.CreateEntity();
    if (entity.IsNone()) return;
    frame.ResolveList(mapEntities).Add(entity);
  }
  const auto list = frame.ResolveList(mapEntities);
  const MaterializeContext context({list.begin(), list.end()});
  for (std::size_t i = 0; i < map->entities.size(); ++i) {
    map->entities[i].Materialize(frame, list[static_cast<std::uint32_t>(i)], context);
  }
}

void PlayerConnectionSystem::Update(Frame& frame) {
  const TickContext* tick = frame.TickData();
  if (tick == nullptr) return;
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    const auto bit = static_cast<std::size_t>(slot);
    const bool now = tick->connected.Test(bit);
    if (now == frame.Globals().connected.Test(bit)) continue;
    frame.Globals().connected.Assign(bit, now);
    if (now) {
      frame.Signal(&ISignalPlayerConnected::PlayerConnected, slot);
    } else {
      frame.Signal(&ISignalPlayerDisconnected::PlayerDisconnected, slot);
    }
  }
}

}  // namespace simfw

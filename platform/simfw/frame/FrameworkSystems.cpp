/*
 * Creates the map's entities when a frame is initialised and signals changed player connections on
 * update. OnInit records the entities in the globals' mapEntities list; Update brings the
 * connected bits there into line with the tick's input. Both results live in the arena, so they
 * are copied with the frame.
 */
#include "platform/simfw/frame/FrameworkSystems.h"

#include <bit>
#include <cstdint>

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
  // All entities are created before the first is materialized, so a template can refer to a later
  // one, such as entity 0 to entity 2. If a creation fails, none is materialized.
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
  // Both sets are one word: the slots that changed come out of one comparison. Each is read again
  // after a signal, which may change what the frame last saw of a later slot.
  static_assert(BitSet20::kWords == 1);
  constexpr std::uint64_t kAllSlots = (std::uint64_t{1} << kMaxPlayers) - 1;
  std::uint64_t unvisited = kAllSlots;
  for (;;) {
    std::uint64_t& seen = frame.Globals().connected.words[0];
    const std::uint64_t changed = (tick->connected.words[0] ^ seen) & unvisited;
    if (changed == 0) return;
    const int slot = std::countr_zero(changed);
    const std::uint64_t bit = std::uint64_t{1} << slot;
    // Drops this slot and all lower ones, so slots are visited in rising order and at most once
    // per update, even if a receiver changes the bits.
    unvisited &= ~((bit << 1) - 1);
    // Flipped before the signal, so receivers find the new state in the frame. With seen 0011 and
    // input 0110, changed is 0101: slot 0 disconnects, then slot 2 connects.
    seen ^= bit;
    if ((seen & bit) != 0) {
      frame.Signal(&ISignalPlayerConnected::PlayerConnected, slot);
    } else {
      frame.Signal(&ISignalPlayerDisconnected::PlayerDisconnected, slot);
    }
  }
}

}  // namespace simfw

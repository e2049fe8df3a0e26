#pragma once
// The fixed part of a frame's globals block, at the start of every arena. The block is hashed in
// arena order: these fields (map, connection bits, tick length, RNG, bookkeeping), then the game's
// 20 input records in slot order, then the system-enabled bits (FrameSystemBits), then the join-data
// table (record sizes come from the game, see FrameConfig).
#include <cstdint>
#include <type_traits>

#include "platform/fixed/SimFixed.h"
#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/frame/BitSet.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

inline constexpr int kMaxPlayers = 20;

struct FrameGlobals {
  AssetId map;
  BitSet20 connected;  // each slot's connection state as last seen by the simulation
  SimFixed tickLength;  // seconds per tick
  SimRng rng;
  // Bookkeeping.
  std::int32_t tick;
  std::uint32_t entityCount;
  std::uint32_t entityHighWater;  // one past the highest entity slot ever used
  std::uint32_t freeHead;         // first free entity slot + 1; 0 = none below the high-water mark
  std::int32_t firstTick;         // the tick of the initial frame (the session's rollback window)
  std::int32_t playerCount;       // slots 0..playerCount-1 take part in the match
  BitSet20 playerDataPresent;     // slots whose join data has been stored
  HeapList<EntityHandle> mapEntities;  // map entity i + 1 is element i
  std::uint32_t reserved2;
};
static_assert(std::has_unique_object_representations_v<FrameGlobals>, "globals are hashed as bytes");

struct FrameSystemBits {
  BitSet1024 enabled;
};

}  // namespace simfw

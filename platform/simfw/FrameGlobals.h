#pragma once
// The fixed part of a frame's globals block, at the start of every arena. Fields are laid out in the
// order they are hashed. The game's per-slot input table and the join-data table follow it in the
// arena (their record sizes come from the game, see FrameConfig).
#include <cstdint>

#include "platform/simfw/AssetId.h"
#include "platform/simfw/BitSet.h"
#include "platform/simfw/SimRng.h"

namespace simfw {

inline constexpr int kMaxPlayers = 20;
inline constexpr int kMaxSystems = 1024;

struct FrameGlobals {
  AssetId map;
  BitSet20 connected;          // each slot's connection state as last seen by the simulation
  std::int64_t tickLengthRaw;  // seconds per tick, SimFixed raw
  SimRng rng;
  // Bookkeeping.
  std::int32_t tick;
  std::uint32_t entityCount;
  std::uint32_t entityHighWater;  // one past the highest entity slot ever used
  std::uint32_t freeHead;         // first free entity slot + 1; 0 = none below the high-water mark
  BitSet20 playerDataPresent;     // slots whose join data has been stored
  BitSet1024 enabledSystems;
};

}  // namespace simfw

#pragma once
// What a game hands the framework to run a match: its component types, systems in order, command
// types, input and join-data formats and the asset database, plus the session's settings. One
// definition serves one session (its systems and command instances are not shared).
#include <cstdint>

#include "platform/fixed/SimFixed.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/FrameLayout.h"
#include "platform/simfw/session/CommandRegistry.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "platform/simfw/systems/SystemList.h"

namespace simfw {

struct SimGameDefinition {
  ComponentRegistry components;
  SystemList systems;
  CommandRegistry commands;
  PlayerRecordFormat input;       // InputFormatOf<Input>()
  PlayerRecordFormat playerData;  // PlayerDataFormatOf<RuntimePlayer>()
  const AssetDatabase* assets = nullptr;
};

struct SimSessionConfig {
  int playerCount = 1;  // slots 0..playerCount-1 take part
  // The initial frame's tick number, and the most ticks a prediction runs ahead of the verified tick.
  std::int32_t rollbackWindow = 8;
  SimFixed tickLength = SimFixed::FromRaw(SimFixed::kOneRaw / 30);  // seconds per tick
  std::uint64_t rngSeed = 1;
  AssetId map;
  // Capacities; the record sizes are taken from the game's formats.
  FrameConfig frame;
  std::uint32_t eventsPerTick = 256;
  // Local input polled at tick t applies to tick t + inputDelayTicks.
  int inputDelayTicks = 0;
};

}  // namespace simfw

// Seeds of the match's fuzz targets, written with the match's own encoders: the default match data
// file, and a bot's input, join data and the two commands as a slot's tick carries them.
#include <cstdint>
#include <span>
#include <string>

#include "platform/fuzzing/SeedWriter.h"
#include "platform/simfw/session/TickInput.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/testing/MatchHarness.h"

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  seeds.Add("sim_match_asset_file_fuzzer", "default", Sim::MatchData::DefaultBytes(types));

  // One target takes every kind of record: it hands the same bytes to the input, join data and
  // command decoders, so each seed is well formed for one of them and foreign to the others.
  constexpr const char* kRecords = "sim_match_record_fuzzer";
  simfw::SlotTickData tick;
  for (int slot = 0; slot < 2; ++slot) {
    // A value the encoder refuses costs only its own seed; the rest are still written.
    if (Sim::Testing::EncodeInput(Sim::Bots::RandomInput(7, 30, slot), tick))
      seeds.Add(kRecords, "input-" + std::to_string(slot), std::span(tick.input, tick.inputBytes));
  }
  if (Sim::Testing::EncodeJoinData(Sim::Bots::JoinDataFor(1, 4), tick))
    seeds.Add(kRecords, "join-data", std::span(tick.playerData, tick.playerDataBytes));

  simfw::AssetDatabase database;
  // Encoding a command needs the game definition, unlike the input and join data above.
  const auto definition = Sim::MakeGameDefinition(Sim::MatchData::SessionConfig(4), database);
  // Position, player id and stand position keep their defaults.
  Sim::CommandCreateScarecrow create;
  create.playerRef = simfw::PlayerSlot::FromIndex(2);
  create.teamFlag = Sim::TeamFlag::BlueTeam;
  create.teamIndex = 3;
  create.roleTypeEnum = Sim::RoleTypeEnum::Kestrovan;
  if (Sim::Testing::EncodeCommand(*definition, create, tick))
    seeds.Add(kRecords, "create-dummy", std::span(tick.command, tick.commandBytes));
  Sim::CommandDestoryScarecrow destroy;
  // The raw number is stored directly instead of through FromIndex, so the second seed carries the
  // smallest 32-bit value as its slot.
  for (const std::int32_t raw : {1, INT32_MIN}) {
    destroy.playerRef = simfw::PlayerSlot{raw};
    if (Sim::Testing::EncodeCommand(*definition, destroy, tick))
      seeds.Add(kRecords, "destroy-dummy-" + std::to_string(raw), std::span(tick.command, tick.commandBytes));
  }
  return seeds.Finish();
}
